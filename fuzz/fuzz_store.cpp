// The store on any bytes as its file: it opens (or moves the file aside and starts fresh), reads, writes
// and flushes without crashing, and what it flushes can be read back from the file.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Log.h"
#include "engine/Store.h"

namespace {

std::filesystem::path g_dir;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetEcho(false);
  const std::filesystem::path base =
      std::filesystem::exists("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
  g_dir = base / ("busline-fuzz-store-" + std::to_string(::getpid()));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::error_code ec;
  std::filesystem::remove_all(g_dir, ec);
  std::filesystem::create_directories(g_dir);
  std::ofstream(g_dir / "prefs.db", std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  {
    engine::Store store(g_dir);
    const std::int32_t coins = store.GetInt("Bus_Coins");
    store.GetString("User_Name");
    store.SetInt("Bus_Coins", coins / 2);
    store.SetString("User_Name", "fuzz");
    if (store.Flush()) {
      const auto onDisk = store.ReadOnDisk("Bus_Coins");
      if (!onDisk || *onDisk != engine::StoreValue(coins / 2)) __builtin_trap();
    }
  }
  engine::Log::MarkHistory();
  std::filesystem::remove_all(g_dir, ec);
  return 0;
}
