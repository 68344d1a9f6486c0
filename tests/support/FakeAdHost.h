#pragma once
// Hand-driven clocks, main-thread queue, reachability and store for the simulated ad network, so the
// simulated SDKs can be tested without a World.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/SimulatedAdNetwork.h"

namespace testing_support {

class FakeAdHost {
 public:
  double real = 0;
  double local = 1'800'000'000;  // a fixed local date-time
  bool online = true;
  std::map<std::string, int, std::less<>> store;
  std::vector<std::function<void()>> posted;

  FakeAdHost() = default;
  FakeAdHost(const FakeAdHost&) = delete;
  FakeAdHost& operator=(const FakeAdHost&) = delete;
  // The network must not call into a host that is gone.
  ~FakeAdHost() { platform::ads::SimulatedAdNetwork::Instance().Attach({}, 1); }

  // A fresh network attached to this host (settings reset unless keepSettings).
  void Attach(std::uint64_t seed = 1, bool keepSettings = false) {
    auto& network = platform::ads::SimulatedAdNetwork::Instance();
    if (!keepSettings) network.Reset();
    network.Attach(MakeHost(), seed);
  }

  platform::ads::AdHost MakeHost() {
    platform::ads::AdHost host;
    host.realNow = [this] { return real; };
    host.localNow = [this] { return local; };
    host.postToMain = [this](std::function<void()> fn) { posted.push_back(std::move(fn)); };
    host.online = [this] { return online; };
    host.readInt = [this](std::string_view key) -> std::optional<int> {
      auto it = store.find(key);
      if (it == store.end()) return std::nullopt;
      return it->second;
    };
    host.writeInt = [this](std::string_view key, int value) { store[std::string(key)] = value; };
    return host;
  }

  // One frame: both clocks move on, then what was posted before the frame runs.
  void Frame(double dt = 1.0 / 60.0) {
    real += dt;
    local += dt;
    std::vector<std::function<void()>> batch;
    batch.swap(posted);
    for (auto& fn : batch) fn();
  }
  void Run(double seconds, double dt = 1.0 / 60.0) {
    for (double t = 0; t < seconds - 1e-9; t += dt) Frame(dt);
  }
};

}  // namespace testing_support
