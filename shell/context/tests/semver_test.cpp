/*
 * Exercises parse_semver on the program's own version, on the split between pre-release and build
 * metadata, and on the published lists of valid and invalid versions. Each loop streams the text
 * into the assertion message, so a failing case names itself while the rest still run.
 */
#include "context/semver.hpp"

#include <gtest/gtest.h>

namespace nuvro {
namespace {

TEST(SemVer, ParsesTheProgramVersion) {
  const auto version = parse_semver("0.1.0");
  ASSERT_TRUE(version);
  EXPECT_EQ(*version, (SemVer{0, 1, 0, "", ""}));
}

TEST(SemVer, KeepsPreReleaseAndBuildApart) {
  // The first '+' starts the build and the first '-' before it starts the pre-release, so later
  // dashes on either side stay in their part.
  const auto version = parse_semver("1.0.0-alpha-a.b-c-somethinglong+build.1-aef.1-its-okay");
  ASSERT_TRUE(version);
  EXPECT_EQ(version->pre_release, "alpha-a.b-c-somethinglong");
  EXPECT_EQ(version->build, "build.1-aef.1-its-okay");
}

// The examples published with Semantic Versioning 2.0.0.
TEST(SemVer, AcceptsTheValidExamples) {
  for (const char* text :
       {"0.0.4", "1.2.3", "10.20.30", "1.1.2-prerelease+meta", "1.1.2+meta", "1.1.2+meta-valid",
        "1.0.0-alpha", "1.0.0-beta", "1.0.0-alpha.beta", "1.0.0-alpha.beta.1", "1.0.0-alpha.1",
        "1.0.0-alpha0.valid", "1.0.0-alpha.0valid", "1.0.0-rc.1+build.1", "2.0.0-rc.1+build.123",
        "1.2.3-beta", "10.2.3-DEV-SNAPSHOT", "1.2.3-SNAPSHOT-123", "2.0.0+build.1848",
        "2.0.1-alpha.1227", "1.0.0-alpha+beta", "1.2.3----RC-SNAPSHOT.12.9.1--.12+788",
        "1.2.3----R-S.12.9.1--.12+meta", "1.2.3----RC-SNAPSHOT.12.9.1--.12",
        "1.0.0+0.build.1-rc.10000aaa-kk-0.1", "1.0.0-0A.is.legal",
        "18446744073709551615.0.0"}) {
    // "18446744073709551615.0.0" is the largest major a uint64_t holds; one more sits in the
    // invalid list.
    EXPECT_TRUE(parse_semver(text)) << text;
  }
}

TEST(SemVer, RefusesTheInvalidExamples) {
  for (const char* text :
       {"", "1", "1.2", "1.2.3-0123", "1.2.3-0123.0123", "1.1.2+.123", "+invalid", "-invalid",
        "-invalid+invalid", "-invalid.01", "alpha", "alpha.beta", "alpha.1", "alpha+beta",
        "alpha_beta", "1.0.0-alpha_beta", "1.0.0-alpha..", "1.0.0-alpha..1", "01.1.1", "1.01.1",
        "1.1.01", "1.2.3.DEV", "1.2-SNAPSHOT", "1.2-RC-SNAPSHOT", "-1.0.3-gamma+b7718",
        "+justmeta", "9.8.7+meta+meta", "9.8.7-whatever+meta+meta", "1.2.3-", "1.2.3+",
        "18446744073709551616.0.0", " 1.2.3", "1.2.3 "}) {
    // " 1.2.3" and "1.2.3 " fail because a blank is neither a digit nor an identifier character,
    // and nothing trims it.
    EXPECT_FALSE(parse_semver(text)) << text;
  }
}

}  // namespace
}  // namespace nuvro
