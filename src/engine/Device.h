#pragma once
// Device facilities: memory size, network reachability, the package identifier, opening a web
// address, quitting and keeping the screen awake.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class NetworkReachability { NotReachable = 0, ViaCarrier = 1, ViaLocalNetwork = 2 };

struct DeviceDef {
  int systemMemoryMb = 0;  // 0: read the machine's total memory
  NetworkReachability reachability = NetworkReachability::ViaLocalNetwork;
  std::string packageId = "org.busline.game";
  bool headless = true;  // headless: web addresses are logged, not opened
};

class Device {
 public:
  explicit Device(const DeviceDef& def = {});

  int SystemMemoryMb() const { return memoryMb_; }
  void SetSystemMemoryMb(int mb) { memoryMb_ = mb; }
  NetworkReachability Reachability() const { return reachability_; }
  void SetReachability(NetworkReachability r) { reachability_ = r; }
  const std::string& PackageId() const { return packageId_; }

  // Opens http and https addresses with xdg-open (argument vector, no shell). Anything else is refused
  // with an error-log line. Headless: logged, not opened. Returns whether it was accepted.
  bool OpenUrl(std::string_view url);
  const std::string& LastOpenedUrl() const { return lastUrl_; }
  // The check OpenUrl applies: an http:// or https:// address (any letter case in the scheme) with
  // something after the scheme and no control characters.
  static bool IsOpenableUrl(std::string_view url);

  // Asks the app to quit at the end of the frame; the quit handler flushes the store.
  void Quit();
  bool QuitRequested() const { return quitRequested_; }
  void SetQuitHandler(std::function<void()> handler) { quitHandler_ = std::move(handler); }

  void SetKeepScreenAwake(bool on) { keepAwake_ = on; }
  bool KeepScreenAwake() const { return keepAwake_; }

  // The machine's total memory in MB (sysconf), or 4096 when the system does not say.
  static int ReadMachineMemoryMb();

 private:
  int memoryMb_;
  NetworkReachability reachability_;
  std::string packageId_;
  bool headless_;
  std::string lastUrl_;
  bool quitRequested_ = false;
  bool keepAwake_ = false;
  std::function<void()> quitHandler_;
};

}  // namespace engine
