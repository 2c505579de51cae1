// Times 8,000 sequential `greet` round trips over each bridge route, taken in turn (runs
// of 400) with a bare fetch to a custom scheme that answers at once, and prints the
// median run means with their ratios;
// then how long a small page fetch and a small `greet` take while a large call's body
// (64 MiB) is sent. Arguments: round trips, MiB. Run under a display (xvfb-run -a).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bridge/gtk/tests/bridge_web_view.hpp"

int main(int argc, char** argv) {
  const int count = argc > 1 ? std::atoi(argv[1]) : 8000;
  const int large_megabytes = argc > 2 ? std::atoi(argv[2]) : 64;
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
  // Before the round trips, which leave the document on the message channel.
  auto during = (*view)->call("return await window.probe.duringLargeBody(" + std::to_string(large_megabytes) + ")");
  if (!during) {
    std::fprintf(stderr, "%s\n", during.error().message.c_str());
    return 1;
  }
  auto timings = (*view)->call("return await window.probe.roundTrips(" + std::to_string(count) + ")");
  if (!timings) {
    std::fprintf(stderr, "%s\n", timings.error().message.c_str());
    return 1;
  }
  const double bare = (*timings)["bareFetch"].get<double>() * 1000;
  const double scheme = (*timings)["scheme"].get<double>() * 1000;
  const double bare_again = (*timings)["bareFetchAgain"].get<double>() * 1000;
  const double channel = (*timings)["channel"].get<double>() * 1000;
  std::printf("%d sequential round trips each, in turn with a bare fetch, per call (median of 400-call runs):\n", count);
  std::printf("  bare fetch to a custom scheme   %8.1f us\n", bare);
  std::printf("  greet over the ipc scheme       %8.1f us   %.2f x bare fetch\n", scheme, scheme / bare);
  std::printf("  bare fetch to a custom scheme   %8.1f us\n", bare_again);
  std::printf("  greet over the message channel  %8.1f us   %.2f x bare fetch\n", channel, channel / bare_again);
  const double large = (*during)["large"].get<double>();
  std::printf("a %d MiB greet over the ipc scheme, and small calls started while its body is sent:\n", large_megabytes);
  std::printf("  large call, start to answer     %8.1f ms\n", large);
  std::printf("  small page fetch                %8.1f ms   %.3f x large call\n", (*during)["page"].get<double>(),
              (*during)["page"].get<double>() / large);
  std::printf("  small greet over the ipc scheme %8.1f ms   %.3f x large call\n", (*during)["greet"].get<double>(),
              (*during)["greet"].get<double>() / large);
  return 0;
}
