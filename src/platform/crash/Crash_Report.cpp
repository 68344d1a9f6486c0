/*
 * Writes crash reports as JSON files in a directory, lists and prunes them, and reads them back.
 * WriteReport fills in a missing time, build id and pid, writes a temporary file, renames it into
 * place and then prunes the directory to its cap. ReadReport checks size, syntax, format name and
 * version before it takes any field. Fields that may be empty are stored as null and come back as
 * empty strings.
 */
#include "platform/crash/Crash_Report.h"

#include <elf.h>
#include <fmt/format.h>
#include <link.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace platform::crash {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr std::string_view kFormat = "busline-crash-report";
constexpr int kVersion = 1;
constexpr std::uintmax_t kMaxReportBytes = 1 << 20;

// Keeps names apart when one process writes several reports within the same second.
std::atomic<int> g_reportCounter{0};

// Pruning deletes what this accepts, so other files in the directory are left alone.
bool IsReportName(const fs::path& p) {
  const std::string name = p.filename().string();
  return name.starts_with("crash-") && name.ends_with(".json");
}

// Drops the separators for use in a file name: a time of 03:04:05 becomes 030405.
std::string CompactUtc(std::string_view iso) {
  std::string out;
  for (char c : iso)
    if (c != '-' && c != ':') out += c;
  return out;
}

json Nullable(const std::string& s) {
  return s.empty() ? json(nullptr) : json(s);
}

// A missing key, a null or a value of another type all give an empty string, which undoes
// Nullable.
std::string StringOr(const json& j, const char* key) {
  const auto it = j.find(key);
  return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Callback for dl_iterate_phdr, which stops at the first non-zero return. Both exits return 1, so
// shared libraries are never searched and a program without the note leaves the string empty.
int BuildIdNote(dl_phdr_info* info, std::size_t /*size*/, void* out) {
  // The first module is the program itself.
  auto* id = static_cast<std::string*>(out);
  for (int i = 0; i < info->dlpi_phnum; ++i) {
    const ElfW(Phdr)& ph = info->dlpi_phdr[i];
    if (ph.p_type != PT_NOTE) continue;
    // Segment addresses are relative to where the module was loaded, hence the added base.
    const auto* p = reinterpret_cast<const unsigned char*>(info->dlpi_addr + ph.p_vaddr);
    const unsigned char* end = p + ph.p_memsz;
    while (p + sizeof(ElfW(Nhdr)) <= end) {
      const auto* note = reinterpret_cast<const ElfW(Nhdr)*>(p);
      const unsigned char* name = p + sizeof(ElfW(Nhdr));
      // Name and descriptor are each padded to four bytes: a size of 4 stays 4, while 5 takes up
      // 8.
      const unsigned char* desc = name + ((note->n_namesz + 3) & ~3u);
      if (note->n_type == NT_GNU_BUILD_ID && note->n_namesz == 4 && desc + note->n_descsz <= end) {
        for (unsigned k = 0; k < note->n_descsz; ++k) *id += fmt::format("{:02x}", desc[k]);
        return 1;
      }
      p = desc + ((note->n_descsz + 3) & ~3u);
    }
  }
  return 1;
}

}  // namespace

std::string UtcNow() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  ::gmtime_r(&now, &tm);
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}Z", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                     tm.tm_hour, tm.tm_min, tm.tm_sec);
}

std::string BuildId() {
  // Searched once per process; later calls return the stored string, even if it is empty.
  static const std::string id = [] {
    std::string found;
    ::dl_iterate_phdr(BuildIdNote, &found);
    return found;
  }();
  return id;
}

std::optional<fs::path> WriteReport(const fs::path& dir, Crash_Report report, int cap, std::string* error) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) {
    if (error) *error = fmt::format("cannot create {}: {}", dir.string(), ec.message());
    return std::nullopt;
  }
  // Only unset fields are filled, so a caller can supply the values itself. The report is taken by
  // value, and the caller's copy stays unchanged.
  if (report.time.empty()) report.time = UtcNow();
  if (report.build.empty()) report.build = BuildId();
  if (report.pid == 0) report.pid = static_cast<long>(::getpid());
  json j = {
      {"format", kFormat},
      {"version", kVersion},
      {"kind", report.kind},
      {"fatal", report.fatal},
      {"time", report.time},
      {"clock", Nullable(report.clock)},
      {"scene", {{"name", report.sceneName}, {"index", report.sceneIndex}}},
      {"frame", report.frame},
      {"hook", report.hook},
      {"object", Nullable(report.object)},
      {"component", Nullable(report.component)},
      {"message", report.message},
      {"recording", Nullable(report.recording)},
      {"log", Nullable(report.log)},
      {"stack", report.stack},
      {"stack_origin", report.stackOrigin},
      {"pid", report.pid},
      {"build", report.build},
  };
  // The key is left out when there was no signal, and the reader then leaves the field unset.
  if (report.signal) j["signal"] = *report.signal;
  const std::string name = fmt::format("crash-{}-{}-{:04}.json", CompactUtc(report.time), report.pid,
                                       g_reportCounter.fetch_add(1) % 10000);
  const fs::path file = dir / name;
  // The leading dot and the .part ending keep an unfinished file out of ReportFiles. It lies in
  // the same directory so that the rename stays within one file system.
  const fs::path temp = dir / ("." + name + ".part");
  {
    std::ofstream out(temp, std::ios::trunc);
    // Bytes that are not valid UTF-8 are replaced; the default handler would throw and lose the
    // report.
    out << j.dump(2, ' ', false, json::error_handler_t::replace) << '\n';
    // Closing flushes the buffer, so a write that fails late, as on a full disk, still shows in
    // the check below.
    out.close();
    if (!out) {
      if (error) *error = fmt::format("cannot write {}", temp.string());
      fs::remove(temp, ec);
      return std::nullopt;
    }
  }
  // The final name appears only once the content is complete, so a reader does not meet half a
  // report under it.
  fs::rename(temp, file, ec);
  if (ec) {
    if (error) *error = fmt::format("cannot write {}: {}", file.string(), ec.message());
    fs::remove(temp, ec);
    return std::nullopt;
  }
  PruneReports(dir, cap);
  return file;
}

std::vector<fs::path> ReportFiles(const fs::path& dir) {
  std::vector<fs::path> files;
  std::error_code ec;
  // A directory that is missing or cannot be opened sets ec, and the result is an empty list.
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_regular_file(ec) && IsReportName(it->path())) files.push_back(it->path());
  }
  // The time leads the name, so with times in UtcNow's form reports from earlier seconds sort
  // first; pruning relies on this.
  std::sort(files.begin(), files.end());
  return files;
}

void PruneReports(const fs::path& dir, int cap) {
  std::vector<fs::path> files = ReportFiles(dir);
  // A negative cap counts as 0, which keeps no report.
  const std::size_t keep = static_cast<std::size_t>(std::max(cap, 0));
  std::error_code ec;
  // Removes from the oldest end: with 12 files and a cap of 10, indexes 0 and 1 go. Adding keep on
  // the left avoids an unsigned wrap when there are fewer files than the cap. A file that cannot
  // be removed is skipped.
  for (std::size_t i = 0; i + keep < files.size(); ++i) fs::remove(files[i], ec);
}

std::optional<Crash_Report> ReadReport(const fs::path& file, std::string* error) {
  auto fail = [&](std::string why) -> std::optional<Crash_Report> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) return fail("not a regular file");
  // If the size cannot be read, file_size returns the largest possible value, so that case is
  // refused here too.
  if (fs::file_size(file, ec) > kMaxReportBytes) return fail("larger than a report can be");
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  // With exceptions turned off, a syntax error yields a discarded value instead of a throw.
  const json j = json::parse(text.str(), nullptr, false);
  if (j.is_discarded()) return fail("not JSON (cut short while it was written?)");
  // The object test must come first, since the lookups by key below expect an object.
  if (!j.is_object() || StringOr(j, "format") != kFormat) return fail("not a crash report");
  if (!j.contains("version") || !j["version"].is_number_integer() || j["version"].get<int>() != kVersion)
    return fail("a crash report of another format version");
  Crash_Report r;
  r.file = file;
  r.kind = StringOr(j, "kind");
  r.fatal = j.value("fatal", true);
  r.time = StringOr(j, "time");
  r.clock = StringOr(j, "clock");
  if (const auto s = j.find("scene"); s != j.end() && s->is_object()) {
    r.sceneName = StringOr(*s, "name");
    // An index that is absent or not an integer leaves the default in place.
    if (const auto i = s->find("index"); i != s->end() && i->is_number_integer())
      r.sceneIndex = i->get<int>();
  }
  // A negative or fractional frame is not unsigned and is ignored.
  if (const auto f = j.find("frame"); f != j.end() && f->is_number_unsigned())
    r.frame = f->get<std::uint64_t>();
  r.hook = StringOr(j, "hook");
  r.object = StringOr(j, "object");
  r.component = StringOr(j, "component");
  r.message = StringOr(j, "message");
  if (const auto s = j.find("signal"); s != j.end() && s->is_number_integer()) r.signal = s->get<int>();
  r.recording = StringOr(j, "recording");
  r.log = StringOr(j, "log");
  if (const auto s = j.find("stack"); s != j.end() && s->is_array())
    for (const json& line : *s)
      if (line.is_string()) r.stack.push_back(line.get<std::string>());
  r.stackOrigin = StringOr(j, "stack_origin");
  if (const auto p = j.find("pid"); p != j.end() && p->is_number_integer()) r.pid = p->get<long>();
  r.build = StringOr(j, "build");
  return r;
}

}  // namespace platform::crash
