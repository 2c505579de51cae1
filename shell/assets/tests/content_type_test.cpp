/*
 * Checks two things: that match_content_signature chooses a content type from a file's leading
 * bytes, and that content_type weighs a path's extension against those bytes. The helpers build
 * byte buffers in three ways: from plain text, from text placed at an offset with zero padding,
 * and as minimal ZIP local entries. This lets each format case differ in just the bytes a table
 * entry inspects. Parameterized suites cover real file headers, formats whose entry must win over
 * a more general one, and the text sniffing rules. A plain test pins the table's size and the
 * position of its three text entries at the end.
 */
#include "assets/content_type.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/content_signature.hpp"

namespace nuvro {
namespace {

using namespace std::literals;
using Bytes = std::vector<std::uint8_t>;

// Copies the characters as bytes. Embedded NULs survive only when the argument is built with the
// sv suffix, as in the ftyp cases below.
Bytes text(std::string_view s) { return {s.begin(), s.end()}; }

// Returns a zero-filled buffer at least `size` long with `s` copied in starting at `offset`. For
// example, at(0, "OggS", 28) gives 28 bytes: four letters, then 24 zeros. A "OpusHead"
// concatenated after it therefore starts at offset 28.
Bytes at(std::size_t offset, std::string_view s, std::size_t size = 0) {
  // The max keeps the buffer big enough to hold s even when size is smaller than offset plus its
  // length, so the copy stays inside the buffer.
  Bytes b(std::max(size, offset + s.size()), 0);
  std::copy(s.begin(), s.end(), b.begin() + static_cast<std::ptrdiff_t>(offset));
  return b;
}

// A ZIP whose first entry is stored under `name` with `data`.
Bytes zip_entry(std::string_view name, std::string_view data) {
  // This prefix is 18 bytes, so the two sizes appended next sit at offsets 18 and 22, and the name
  // length at offset 26.
  Bytes b = {'P', 'K', 3, 4, 20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  // Appends v as four little-endian bytes; 20 becomes 20, 0, 0, 0.
  const auto u32 = [&](std::size_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  u32(data.size());  // compressed size
  u32(data.size());  // plain size
  // The name length takes two little-endian bytes but only its low byte is set, so names here must
  // be shorter than 256 bytes. Two zero bytes follow for an empty extra field.
  b.push_back(static_cast<std::uint8_t>(name.size()));
  b.push_back(0);
  b.push_back(0);
  b.push_back(0);
  // The header is 30 bytes, so the name starts at offset 30 and the uncompressed data follows it.
  // For "mimetype" the data begins at offset 38.
  b.insert(b.end(), name.begin(), name.end());
  b.insert(b.end(), data.begin(), data.end());
  return b;
}

// Takes the first buffer by value so it can be extended in place and returned.
Bytes concat(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// One signature case; its name becomes the suffix of the generated test name.
struct SignatureCase {
  const char* name;
  Bytes bytes;
  const char* content_type;  // nullptr: no signature matches
};

class ContentSignatureTest : public ::testing::TestWithParam<SignatureCase> {};

// Both branches compare only the returned entry's type, so ties between entries show up as the
// wrong type rather than as a separate failure.
TEST_P(ContentSignatureTest, FirstMatchDecides) {
  const ContentSignature* found = match_content_signature(GetParam().bytes);
  if (GetParam().content_type == nullptr) {
    // The streamed field is evaluated only when the expectation fails, which means found is
    // non-null. It then reports which entry matched unexpectedly.
    EXPECT_EQ(found, nullptr) << found->content_type;
  } else {
    // ASSERT ends the test before the dereference below when nothing matched.
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->content_type, GetParam().content_type);
  }
}

// Leading bytes of real files from this machine.
INSTANTIATE_TEST_SUITE_P(
    RealFileHeaders, ContentSignatureTest,
    ::testing::Values(
        SignatureCase{"png",
                      {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49,
                       0x48, 0x44, 0x52, 0x00, 0x00, 0x00, 0x48, 0x00, 0x00, 0x00, 0x1b},
                      "image/png"},
        SignatureCase{"pdf",
                      {0x25, 0x50, 0x44, 0x46, 0x2d, 0x31, 0x2e, 0x35, 0x0a, 0x25, 0xd0, 0xd4,
                       0xc5, 0xd8, 0x0a, 0x31},
                      "application/pdf"},
        SignatureCase{"gzip",
                      {0x1f, 0x8b, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x03, 0xc4, 0x5c},
                      "application/gzip"},
        SignatureCase{"zip",
                      {0x50, 0x4b, 0x03, 0x04, 0x14, 0x00, 0x00, 0x00, 0x08, 0x00, 0x66, 0xb2,
                       0xfc, 0x58, 0xb5, 0x78, 0x8e, 0xbf, 0xf6, 0x00, 0x00, 0x00, 0x63, 0x01,
                       0x00, 0x00, 0x0f, 0x00, 0x00, 0x00, 0x70, 0x69, 0x70, 0x2f, 0x5f, 0x5f,
                       0x69, 0x6e, 0x69, 0x74, 0x5f, 0x5f, 0x2e, 0x70, 0x79},
                      "application/zip"},
        SignatureCase{"elf",
                      {0x7f, 0x45, 0x4c, 0x46, 0x02, 0x01, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00,
                       0x00, 0x00, 0x00, 0x00, 0x03, 0x00, 0x3e, 0x00},
                      "application/x-executable"},
        SignatureCase{"wasm",
                      {0x00, 0x61, 0x73, 0x6d, 0x01, 0x00, 0x00, 0x00, 0x01, 0x07, 0x01, 0x60,
                       0x02, 0x7f, 0x7f, 0x01, 0x7f},
                      "application/wasm"}),
    [](const auto& info) { return std::string(info.param.name); });

// Formats that share a prefix with a later, more general entry.
INSTANTIATE_TEST_SUITE_P(
    TableOrder, ContentSignatureTest,
    ::testing::Values(
        SignatureCase{"epub_before_zip", zip_entry("mimetype", "application/epub+zip"),
                      "application/epub+zip"},
        SignatureCase{"odt_before_zip",
                      zip_entry("mimetype", "application/vnd.oasis.opendocument.text"),
                      "application/vnd.oasis.opendocument.text"},
        SignatureCase{"docx_before_zip",
                      concat(zip_entry("[Content_Types].xml", "<Types/>"),
                             zip_entry("word/document.xml", "<w/>")),
                      "application/vnd.openxmlformats-officedocument.wordprocessingml.document"},
        SignatureCase{"deb_before_ar", text("!<arch>\ndebian-binary   1342943816  0     0"),
                      "application/vnd.debian.binary-package"},
        SignatureCase{"plain_ar", text("!<arch>\nlibfoo.o/       0           0     0"),
                      "application/x-unix-archive"},
        SignatureCase{"opus_before_ogg", concat(at(0, "OggS", 28), text("OpusHead")),
                      "audio/opus"},
        SignatureCase{"vorbis_ogg", concat(at(0, "OggS", 28), text("\x01vorbis")), "audio/ogg"},
        SignatureCase{"cr2_before_tif", {'I', 'I', 0x2A, 0x00, 0x10, 0, 0, 0, 'C', 'R', 2, 0},
                      "image/x-canon-cr2"},
        SignatureCase{"tif", {'I', 'I', 0x2A, 0x00, 0x08, 0, 0, 0, 0x0E, 0x00}, "image/tiff"},
        SignatureCase{"java_class", {0xCA, 0xFE, 0xBA, 0xBE, 0x00, 0x00, 0x00, 0x37},
                      "application/java"},
        SignatureCase{"fat_mach_o", {0xCA, 0xFE, 0xBA, 0xBE, 0x00, 0x00, 0x00, 0x02},
                      "application/x-mach-binary"},
        SignatureCase{"amr_before_shell_script", text("#!AMR\n"), "audio/amr"},
        SignatureCase{"avif_in_ftyp", concat({0, 0, 0, 0x1C}, text("ftypavif\0\0\0\0avifmif1miaf"sv)),
                      "image/avif"},
        SignatureCase{"mp4_in_ftyp", concat({0, 0, 0, 0x18}, text("ftypisom\0\0\x02\0isomiso2"sv)),
                      "video/mp4"},
        SignatureCase{"webm_doc_type",
                      {0x1A, 0x45, 0xDF, 0xA3, 0x9F, 0x42, 0x86, 0x81, 0x01, 0x42, 0x82, 0x84,
                       'w', 'e', 'b', 'm'},
                      "video/webm"}),
    [](const auto& info) { return std::string(info.param.name); });

// Leading whitespace is skipped and tag names match case-insensitively. A short tag like "<a"
// needs a terminating character after it, so neither "<abbr>" nor "<p" at end of input matches.
// "<svg" is no HTML pattern. A BOM and spaces before "<?XML" are skipped. A bare "#!" is too short
// for a script. CSS, JavaScript, text starting with "BM" and empty input all match nothing.
INSTANTIATE_TEST_SUITE_P(
    TextTests, ContentSignatureTest,
    ::testing::Values(
        SignatureCase{"doctype", text("<!doctype html>\n<html>"), "text/html"},
        SignatureCase{"leading_space_and_case", text(" \t\r\n<HtMl lang=\"en\">"), "text/html"},
        SignatureCase{"comment", text("<!-- x -->"), "text/html"},
        SignatureCase{"short_tag_needs_terminator", text("<a>"), "text/html"},
        SignatureCase{"longer_tag_is_not_a", text("<abbr>"), nullptr},
        SignatureCase{"tag_at_end_of_file", text("<p"), nullptr},
        SignatureCase{"svg_is_no_html_pattern", text("<svg xmlns=\"http://www.w3.org/2000/svg\">"),
                      nullptr},
        SignatureCase{"xml_after_bom", text("\xEF\xBB\xBF <?XML version=\"1.0\"?>"), "text/xml"},
        SignatureCase{"shell_script", text("#!/bin/sh\n"), "text/x-shellscript"},
        SignatureCase{"shebang_too_short", text("#!"), nullptr},
        SignatureCase{"css", text(":root{color-scheme:dark}"), nullptr},
        SignatureCase{"script", text("(function(){\"use strict\";})();"), nullptr},
        SignatureCase{"bm_text_is_no_bitmap", text("BMW cars and more text here"), nullptr},
        SignatureCase{"empty", {}, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// The table holds 98 entries, and the three text tests come last, so every binary signature is
// tried before the text heuristics. No entry yields "text/plain"; the notes.txt case below gets
// that type from its extension.
TEST(ContentSignatures, BinaryFormatsPrecedeTheThreeTextTests) {
  const auto table = content_signatures();
  // Asserting the size first keeps the indexes below in range.
  ASSERT_EQ(table.size(), 98U);
  EXPECT_EQ(table[95].content_type, "text/html");
  EXPECT_EQ(table[96].content_type, "text/xml");
  EXPECT_EQ(table[97].content_type, "text/x-shellscript");
  for (const ContentSignature& signature : table) {
    EXPECT_NE(signature.content_type, "text/plain");
  }
}

// One path and content pair. The content is kept as a std::string and turned into bytes by the
// test.
struct TypeCase {
  const char* path;
  std::string content;
  const char* content_type;
};

class ContentTypeTest : public ::testing::TestWithParam<TypeCase> {};

TEST_P(ContentTypeTest, ChoosesBetweenContentAndExtension) {
  const Bytes bytes = text(GetParam().content);
  EXPECT_EQ(content_type(GetParam().path, bytes), GetParam().content_type) << GetParam().path;
}

// Sniffed bytes override .css and .txt: a doctype under missing.css gives text/html, and "%PDF"
// under report.txt gives application/pdf. A .svg path keeps image/svg+xml even when the bytes are
// a doctype. When nothing is sniffed, a lowercase known extension decides. Uppercase, unknown or
// missing extensions, a trailing slash, and a dot only in a directory name all give text/html. A
// bare "css" path yields text/css.
INSTANTIATE_TEST_SUITE_P(
    Cases, ContentTypeTest,
    ::testing::Values(
        TypeCase{"index.html", "<!doctype html>", "text/html"},
        TypeCase{"missing.css", "<!doctype html>", "text/html"},
        TypeCase{"missing.svg", "<!doctype html>", "image/svg+xml"},
        TypeCase{"ICON.SVG", "<svg/>", "text/html"},
        TypeCase{"icon.svg", "<svg/>", "image/svg+xml"},
        TypeCase{"assets/index.js", "const a = 1;", "text/javascript"},
        TypeCase{"assets/index.mjs", "const a = 1;", "text/javascript"},
        TypeCase{"assets/index.js/", "const a = 1;", "text/html"},
        TypeCase{"assets/index.css", ":root{}", "text/css"},
        TypeCase{"notes.txt", "plain", "text/plain"},
        TypeCase{"data.json", "{}", "application/json"},
        TypeCase{"data.jsonld", "{}", "application/ld+json"},
        TypeCase{"favicon.ico", "x", "image/vnd.microsoft.icon"},
        TypeCase{"file.weird", "x", "text/html"},
        TypeCase{"v1.2/readme", "x", "text/html"},
        TypeCase{"Makefile", "x", "text/html"},
        TypeCase{"css", "x", "text/css"},
        TypeCase{"report.txt", "%PDF-1.7", "application/pdf"},
        TypeCase{"page.JS", "x", "text/html"}));

}  // namespace
}  // namespace nuvro
