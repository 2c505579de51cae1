// Times 1,000 sequential `greet` round trips over each bridge route against a bare
// fetch to a custom scheme that answers at once, and prints them with their ratios.
// Run under a display (xvfb-run -a).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bridge/gtk/tests/bridge_web_view.hpp"

int main(int argc, char** argv) {
  const int count = argc > 1 ? std::atoi(argv[1]) : 1000;
  const std::string key = "BenchKeyBenchKeyBenc";
  nuvro::testing::StandInBridge bridge(key);
  auto view = nuvro::testing::BridgeWebView::open(key, bridge);
  if (!view) {
    std::fprintf(stderr, "%s\n", view.error().message.c_str());
    return 1;
  }
  if (auto loaded = (*view)->load("nuvro://localhost/"); !loaded) {
    std::fprintf(stderr, "%s\n", loaded.error().message.c_str());
    return 1;
  }
  auto timings = (*view)->call("return await window.probe.roundTrips(" + std::to_string(count) + ")");
  if (!timings) {
    std::fprintf(stderr, "%s\n", timings.error().message.c_str());
    return 1;
  }
  const double bare = (*timings)["bareFetch"].get<double>() * 1000;
  const double scheme = (*timings)["scheme"].get<double>() * 1000;
  const double channel = (*timings)["channel"].get<double>() * 1000;
  std::printf("%d sequential round trips, mean per call:\n", count);
  std::printf("  bare fetch to a custom scheme   %8.1f us\n", bare);
  std::printf("  greet over the ipc scheme       %8.1f us   %.2f x bare fetch\n", scheme, scheme / bare);
  std::printf("  greet over the message channel  %8.1f us   %.2f x bare fetch\n", channel, channel / bare);
  return 0;
}
