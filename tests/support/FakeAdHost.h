#pragma once
// Hand-driven clocks, main-thread queue, reachability and store for the simulated ad network, so the
// simulated SDKs can be tested without running a World.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/World.h"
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

  // A fresh network attached to this host; keepSettings: the same network relaunched on it, with its
  // settings and counters.
  void Attach(std::uint64_t seed = 1, bool keepSettings = false) {
    if (!keepSettings) {
      // What the old network posted is dropped with it, as a new process drops its predecessor's.
      posted.clear();
      holder_.SetService(std::make_shared<platform::ads::SimulatedAdNetwork>());
    }
    Network().Attach(MakeHost(), seed);
  }
  platform::ads::SimulatedAdNetwork& Network() { return platform::ads::SimulatedAdNetwork::Of(holder_); }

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

 private:
  // Only the holder of the network: the SDK classes reach the network of the current World. It is never
  // run (this host moves the clocks), and it goes before the host's fields the network calls into.
  engine::World holder_;
};

}  // namespace testing_support
