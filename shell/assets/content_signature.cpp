/*
 * Identifies a file's type from its leading bytes: match_content_signature tries the tests in
 * kSignatures in table order and returns the first entry that accepts the bytes. Each test reads
 * fixed offsets, either through has and has_text, which check length, or through the unchecked u16
 * and u32 readers once the test has checked length itself. Container formats get small walkers for
 * the ftyp box's brands, ZIP local headers, the first OLE directory sector, the header found
 * through the DOS pointer, and the EBML doc type. The html, xml and shell-script tests come last.
 */
#include "assets/content_signature.hpp"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <optional>
#include <string>

namespace nuvro {

namespace {

using Bytes = std::span<const std::uint8_t>;

// Returns false whenever the signature would run past the end, so tests can probe fixed offsets on
// short input; for example, has(b, 4, four bytes) needs at least 8 bytes.
bool has(Bytes b, std::size_t offset, std::initializer_list<std::uint8_t> signature) {
  return b.size() >= offset + signature.size() &&
         std::ranges::equal(b.subspan(offset, signature.size()), signature);
}

// Works like has, comparing each byte with the text's char as an unsigned byte; no terminator is
// compared.
bool has_text(Bytes b, std::size_t offset, std::string_view text) {
  return b.size() >= offset + text.size() &&
         std::ranges::equal(b.subspan(offset, text.size()), text,
                            [](std::uint8_t x, char y) { return x == static_cast<std::uint8_t>(y); });
}

// None of these readers checks bounds, so the caller must already know that at + 2 or at + 4 bytes
// exist.
std::uint16_t u16le(Bytes b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

std::uint16_t u16be(Bytes b, std::size_t at) {
  return static_cast<std::uint16_t>((b[at] << 8) | b[at + 1]);
}

// Bytes 01 02 03 04 read as 0x04030201 here and as 0x01020304 with u32be.
std::uint32_t u32le(Bytes b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
         (static_cast<std::uint32_t>(b[at + 2]) << 16) |
         (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

std::uint32_t u32be(Bytes b, std::size_t at) {
  return (static_cast<std::uint32_t>(b[at]) << 24) | (static_cast<std::uint32_t>(b[at + 1]) << 16) |
         (static_cast<std::uint32_t>(b[at + 2]) << 8) | static_cast<std::uint32_t>(b[at + 3]);
}

bool is_digit(std::uint8_t c) { return c >= '0' && c <= '9'; }

// --- container helpers -----------------------------------------------------

// ISO base media file: the "ftyp" box's major brand or any compatible brand.
bool ftyp_has_brand(Bytes b, std::initializer_list<std::string_view> brands, bool major_only) {
  // Needs 12 bytes: the box size at 0, "ftyp" at 4 and the major brand at 8.
  if (b.size() < 12 || !has_text(b, 4, "ftyp")) {
    return false;
  }
  const auto is_wanted = [&](std::size_t at) {
    return std::ranges::any_of(brands, [&](std::string_view brand) { return has_text(b, at, brand); });
  };
  // The major brand is always tried; with major_only set, the search stops there.
  if (is_wanted(8)) {
    return true;
  }
  if (major_only) {
    return false;
  }
  // Compatible brands start at 16, four bytes each, up to the box size read at 0, capped at the
  // buffer; bytes 12 to 15 are never compared. A 24-byte box checks brands at 16 and 20.
  const std::size_t box_end = std::min<std::size_t>(u32be(b, 0), b.size());
  for (std::size_t at = 16; at + 4 <= box_end; at += 4) {
    if (is_wanted(at)) {
      return true;
    }
  }
  return false;
}

bool is_zip(Bytes b) { return has(b, 0, {'P', 'K', 0x03, 0x04}); }

// EPUB, OpenDocument and OpenRaster files start with a stored "mimetype" entry.
bool zip_mimetype_is(Bytes b, std::string_view mime) {
  if (!is_zip(b) || b.size() < 30) {
    return false;
  }
  // Offsets come from the first local header: name length at 26, extra length at 28, name at 30,
  // so with no extra field the content is read from 38.
  const std::size_t name_length = u16le(b, 26);
  const std::size_t extra_length = u16le(b, 28);
  // Only the start of the content is compared with mime, and the name must be exactly the 8 bytes
  // of "mimetype".
  return name_length == 8 && has_text(b, 30, "mimetype") && has_text(b, 30 + 8 + extra_length, mime);
}

// Office Open XML: a ZIP whose entries live under "word/", "xl/" or "ppt/".
bool zip_has_entry_under(Bytes b, std::string_view folder) {
  constexpr int kMaxEntries = 64;
  std::size_t at = 0;
  // Walks at most 64 consecutive local headers and stops at the first offset that lacks the
  // signature or 30 bytes; only the start of each name is compared with folder.
  for (int i = 0; i < kMaxEntries && b.size() >= at + 30 &&
                  has(b, at, {'P', 'K', 0x03, 0x04});
       ++i) {
    const std::uint16_t flags = u16le(b, at + 6);
    const std::size_t compressed = u32le(b, at + 18);
    const std::size_t name_length = u16le(b, at + 26);
    const std::size_t extra_length = u16le(b, at + 28);
    if (has_text(b, at + 30, folder)) {
      return true;
    }
    if ((flags & 0x0008) != 0 && compressed == 0) {
      return false;  // sizes follow the data; the next entry cannot be found
    }
    // The next header follows 30 fixed bytes, the name, the extra field and the compressed data; a
    // 10-byte name, no extra field and 100 compressed bytes move at forward by 140.
    at += 30 + name_length + extra_length + compressed;
  }
  return false;
}

constexpr std::initializer_list<std::uint8_t> kOleHeader = {0xD0, 0xCF, 0x11, 0xE0,
                                                            0xA1, 0xB1, 0x1A, 0xE1};

// Compound file (OLE2): a stream of that name in the first directory sector.
bool ole_has_stream(Bytes b, std::initializer_list<std::u16string_view> names) {
  if (!has(b, 0, kOleHeader) || b.size() < 512) {
    return false;
  }
  // Only shifts 9 and 12 are accepted, so sectors are 512 or 4096 bytes.
  const std::uint16_t sector_shift = u16le(b, 30);
  if (sector_shift != 9 && sector_shift != 12) {
    return false;
  }
  const std::size_t sector_size = std::size_t{1} << sector_shift;
  // Sector n starts at (n + 1) * sector_size; sector 3 with 512-byte sectors starts at 2048.
  const std::size_t directory = (static_cast<std::size_t>(u32le(b, 48)) + 1) * sector_size;
  // Entries are 128 bytes, so a 512-byte sector holds 4 and a 4096-byte one 32; the loop also
  // stops at the buffer end.
  for (std::size_t entry = directory;
       entry + 128 <= b.size() && entry + 128 <= directory + sector_size; entry += 128) {
    // name_bytes is read at entry + 64, and the loop below drops its last two bytes: 10 gives four
    // UTF-16 units, enough for u"Book".
    const std::size_t name_bytes = u16le(b, entry + 64);
    if (name_bytes < 2 || name_bytes > 64) {
      continue;
    }
    std::u16string name;
    for (std::size_t i = 0; i + 2 < name_bytes; i += 2) {
      name.push_back(static_cast<char16_t>(u16le(b, entry + i)));
    }
    if (std::ranges::find(names, std::u16string_view(name)) != names.end()) {
      return true;
    }
  }
  return false;
}

// Portable executable: the DOS stub's pointer leads to "PE\0\0".
std::optional<std::uint16_t> pe_characteristics(Bytes b) {
  // Needs 0x40 bytes so that the pointer at 0x3C can be read.
  if (!has_text(b, 0, "MZ") || b.size() < 0x40) {
    return std::nullopt;
  }
  const std::size_t pe = u32le(b, 0x3C);
  // The pointer may hold any value; has fails for offsets past the end, and pe + 24 bytes are
  // needed to read the word at pe + 22.
  if (!has(b, pe, {'P', 'E', 0x00, 0x00}) || b.size() < pe + 24) {
    return std::nullopt;
  }
  return u16le(b, pe + 22);
}

constexpr std::uint16_t kPeDll = 0x2000;

bool is_ebml_doc_type(Bytes b, std::string_view doc_type) {
  if (!has(b, 0, {0x1A, 0x45, 0xDF, 0xA3})) {
    return false;
  }
  // Only the first 64 bytes are scanned, and the first 0x42 0x82 pair followed by a byte with its
  // top bit set decides the answer.
  const std::size_t end = std::min<std::size_t>(b.size(), 64);
  for (std::size_t at = 4; at + 3 <= end; ++at) {
    if (b[at] == 0x42 && b[at + 1] == 0x82 && (b[at + 2] & 0x80) != 0) {
      // The low seven bits are the length: 0x88 gives 8, which can match "matroska" but never
      // "webm".
      const std::size_t length = b[at + 2] & 0x7F;
      return length == doc_type.size() && has_text(b, at + 3, doc_type);
    }
  }
  return false;
}

bool is_tiff(Bytes b) {
  return has(b, 0, {'I', 'I', 0x2A, 0x00}) || has(b, 0, {'M', 'M', 0x00, 0x2A}) ||
         has(b, 0, {'I', 'I', 0x2B, 0x00}) || has(b, 0, {'M', 'M', 0x00, 0x2B});
}

bool is_riff(Bytes b, std::string_view form) { return has_text(b, 0, "RIFF") && has_text(b, 8, form); }

// --- the text tests ------------------------------------------------------

bool is_sniff_space(std::uint8_t c) {
  return c == 0x09 || c == 0x0A || c == 0x0C || c == 0x0D || c == 0x20;
}

bool starts_with_ignoring_case(Bytes b, std::size_t at, std::string_view text) {
  if (b.size() < at + text.size()) {
    return false;
  }
  for (std::size_t i = 0; i < text.size(); ++i) {
    std::uint8_t c = b[at + i];
    // Only the input is upper-cased, and only its ASCII letters, so patterns must be written in
    // upper case to match.
    if (c >= 'a' && c <= 'z') {
      c = static_cast<std::uint8_t>(c - 'a' + 'A');
    }
    if (c != static_cast<std::uint8_t>(text[i])) {
      return false;
    }
  }
  return true;
}

bool is_html(Bytes b) {
  static constexpr std::array<std::string_view, 17> kPatterns = {
      "<!DOCTYPE HTML", "<HTML", "<HEAD", "<SCRIPT", "<IFRAME", "<H1",    "<DIV", "<FONT", "<TABLE",
      "<A",             "<STYLE", "<TITLE", "<B",    "<BODY",   "<BR",    "<P",   "<!--"};
  // Leading whitespace is skipped once, before all patterns are tried.
  std::size_t at = 0;
  while (at < b.size() && is_sniff_space(b[at])) {
    ++at;
  }
  return std::ranges::any_of(kPatterns, [&](std::string_view pattern) {
    const std::size_t next = at + pattern.size();
    // The pattern must be followed by a '>' or a space that exists: "<BODY>" fails "<B" because
    // 'O' follows but passes "<BODY", and "<html" at the very end fails.
    return starts_with_ignoring_case(b, at, pattern) && next < b.size() &&
           (b[next] == '>' || b[next] == ' ');
  });
}

bool is_xml(Bytes b) {
  std::size_t at = 0;
  // Any mix of whitespace and byte-order marks, in any order and number, may come before "<?xml".
  while (at < b.size()) {
    if (is_sniff_space(b[at])) {
      ++at;
    } else if (has(b, at, {0xEF, 0xBB, 0xBF})) {
      at += 3;
    } else if (has(b, at, {0xFF, 0xFE}) || has(b, at, {0xFE, 0xFF})) {
      at += 2;
    } else {
      break;
    }
  }
  return starts_with_ignoring_case(b, at, "<?XML");
}

// At least one byte must follow "#!".
bool is_shell_script(Bytes b) { return b.size() >= 3 && has_text(b, 0, "#!"); }

// --- the binary tests --------------------------------------------------------

bool is_wasm(Bytes b) { return has(b, 0, {0x00, 0x61, 0x73, 0x6D, 0x01, 0x00, 0x00, 0x00}); }
bool is_elf(Bytes b) { return has(b, 0, {0x7F, 'E', 'L', 'F'}); }
// Any "MZ" start counts unless a header is found with kPeDll set, so an MZ file without that
// header is exe; is_dll matches exactly the remaining files that have the header.
bool is_exe(Bytes b) {
  if (!has_text(b, 0, "MZ")) {
    return false;
  }
  const auto characteristics = pe_characteristics(b);
  return !characteristics || (*characteristics & kPeDll) == 0;
}
bool is_dll(Bytes b) {
  const auto characteristics = pe_characteristics(b);
  return characteristics && (*characteristics & kPeDll) != 0;
}
// Java classes share their magic with fat Mach-O files; a class file's major
// version is at least 45, a fat file's architecture count far smaller.
bool is_java_class(Bytes b) {
  // is_mach accepts the same four bytes only when u32be(4) is between 1 and 44, which makes bytes
  // 4 to 6 zero and byte 7 below 45, so u16be(6) is below 45 and the two never both match.
  return has(b, 0, {0xCA, 0xFE, 0xBA, 0xBE}) && b.size() >= 8 && u16be(b, 6) >= 45;
}
bool is_llvm_bitcode(Bytes b) {
  return has(b, 0, {'B', 'C', 0xC0, 0xDE}) || has(b, 0, {0xDE, 0xC0, 0x17, 0x0B});
}
bool is_mach(Bytes b) {
  if (has(b, 0, {0xCA, 0xFE, 0xBA, 0xBE})) {
    return b.size() >= 8 && u32be(b, 4) > 0 && u32be(b, 4) < 45;
  }
  return has(b, 0, {0xFE, 0xED, 0xFA, 0xCE}) || has(b, 0, {0xFE, 0xED, 0xFA, 0xCF}) ||
         has(b, 0, {0xCE, 0xFA, 0xED, 0xFE}) || has(b, 0, {0xCF, 0xFA, 0xED, 0xFE});
}
bool is_dex_like(Bytes b, std::string_view magic) {
  // Four magic bytes, three ASCII digits, then a zero byte, as in "dex\n035" followed by 0x00.
  return has_text(b, 0, magic) && b.size() >= 8 && is_digit(b[4]) && is_digit(b[5]) &&
         is_digit(b[6]) && b[7] == 0x00;
}
bool is_dex(Bytes b) { return is_dex_like(b, "dex\n"); }
bool is_dey(Bytes b) { return is_dex_like(b, "dey\n"); }
// A DER certificate: a long-form SEQUENCE whose first member is one too.
bool is_der(Bytes b) { return has(b, 0, {0x30, 0x82}) && has(b, 4, {0x30, 0x82}); }
// COFF object file: a known machine, at least one section, no optional header.
bool is_coff_object(Bytes b) {
  if (b.size() < 20) {
    return false;
  }
  static constexpr std::array<std::uint16_t, 6> kMachines = {0x014C, 0x8664, 0x0200,
                                                             0xAA64, 0x01C0, 0x01C4};
  // The machine is read at 0, the section count at 2 and the optional header size at 16.
  return std::ranges::find(kMachines, u16le(b, 0)) != kMachines.end() && u16le(b, 2) > 0 &&
         u16le(b, 16) == 0;
}
bool is_pem(Bytes b) { return has_text(b, 0, "-----BEGIN "); }
bool is_qcow(Bytes b) { return has(b, 0, {'Q', 'F', 'I', 0xFB}); }
bool is_epub(Bytes b) { return zip_mimetype_is(b, "application/epub+zip"); }
// Needs 68 bytes; everything before offset 60 is ignored.
bool is_mobi(Bytes b) { return has_text(b, 60, "BOOKMOBI"); }

bool is_jpeg(Bytes b) { return has(b, 0, {0xFF, 0xD8, 0xFF}); }
bool is_jp2(Bytes b) {
  return has(b, 0, {0x00, 0x00, 0x00, 0x0C, 0x6A, 0x50, 0x20, 0x20, 0x0D, 0x0A, 0x87, 0x0A});
}
bool is_png(Bytes b) { return has(b, 0, {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}); }
bool is_gif(Bytes b) { return has_text(b, 0, "GIF87a") || has_text(b, 0, "GIF89a"); }
bool is_webp(Bytes b) { return is_riff(b, "WEBP"); }
// Every cr2 match is also a tiff match, so cr2 must stay ahead of tif in kSignatures.
bool is_cr2(Bytes b) { return is_tiff(b) && has_text(b, 8, "CR"); }
bool is_tif(Bytes b) { return is_tiff(b); }
// "BM" alone is common in text; the reserved words and a known DIB header
// size make it a bitmap.
bool is_bmp(Bytes b) {
  // Needs 18 bytes: the four bytes at 6 must be zero and the size at 14 must be in kDibSizes.
  if (!has_text(b, 0, "BM") || b.size() < 18 || u32le(b, 6) != 0) {
    return false;
  }
  static constexpr std::array<std::uint32_t, 7> kDibSizes = {12, 40, 52, 56, 64, 108, 124};
  return std::ranges::find(kDibSizes, u32le(b, 14)) != kDibSizes.end();
}
bool is_jxr(Bytes b) { return has(b, 0, {'I', 'I', 0xBC}); }
bool is_psd(Bytes b) { return has_text(b, 0, "8BPS"); }
bool is_ico(Bytes b) { return has(b, 0, {0x00, 0x00, 0x01, 0x00}); }
bool is_avif(Bytes b) { return ftyp_has_brand(b, {"avif", "avis"}, false); }
bool is_heif(Bytes b) {
  // Only the major brand is checked here; is_avif also reads the compatible brands, so a major
  // brand from this list with avif among the compatible brands counts as avif, not heif.
  return ftyp_has_brand(b, {"heic", "heix", "hevc", "hevx", "heim", "heis", "hevm", "hevs", "mif1",
                            "msf1"},
                        true) &&
         !is_avif(b);
}
bool is_jxl(Bytes b) {
  return has(b, 0, {0xFF, 0x0A}) ||
         has(b, 0, {0x00, 0x00, 0x00, 0x0C, 'J', 'X', 'L', ' ', 0x0D, 0x0A, 0x87, 0x0A});
}
bool is_ora(Bytes b) { return zip_mimetype_is(b, "image/openraster"); }
bool is_djvu(Bytes b) { return has_text(b, 0, "AT&TFORM") && has_text(b, 12, "DJV"); }
bool is_dwg(Bytes b) { return has_text(b, 0, "AC10") && b.size() >= 6 && is_digit(b[4]) && is_digit(b[5]); }

bool is_mp4(Bytes b) {
  return ftyp_has_brand(b,
                        {"avc1", "dash", "iso2", "iso3", "iso4", "iso5", "iso6", "isom", "mmp4",
                         "mp41", "mp42", "mp4v", "mp71", "MSNV", "NDAS", "NDSC", "NDSH", "NDSM",
                         "NDSP", "NDSS", "NDXC", "NDXH", "NDXM", "NDXP", "NDXS", "F4V ", "F4P "},
                        true);
}
bool is_m4v(Bytes b) { return ftyp_has_brand(b, {"M4V ", "M4VH", "M4VP"}, true); }
bool is_mkv(Bytes b) { return is_ebml_doc_type(b, "matroska"); }
bool is_webm(Bytes b) { return is_ebml_doc_type(b, "webm"); }
bool is_mov(Bytes b) {
  if (ftyp_has_brand(b, {"qt  "}, true)) {
    return true;
  }
  // Without a qt major brand, any of these box types at offset 4 is enough, so a file with no ftyp
  // box that starts with such a box matches.
  return std::ranges::any_of(std::initializer_list<std::string_view>{"moov", "mdat", "free", "skip",
                                                                     "wide", "pnot"},
                             [&](std::string_view box) { return has_text(b, 4, box); });
}
bool is_avi(Bytes b) { return is_riff(b, "AVI "); }
bool is_wmv(Bytes b) {
  return has(b, 0, {0x30, 0x26, 0xB2, 0x75, 0x8E, 0x66, 0xCF, 0x11, 0xA6, 0xD9, 0x00, 0xAA, 0x00,
                    0x62, 0xCE, 0x6C});
}
bool is_mpeg(Bytes b) { return has(b, 0, {0x00, 0x00, 0x01, 0xBA}) || has(b, 0, {0x00, 0x00, 0x01, 0xB3}); }
bool is_flv(Bytes b) { return has(b, 0, {'F', 'L', 'V', 0x01}); }

bool is_midi(Bytes b) { return has_text(b, 0, "MThd"); }
// An ID3 tag, or an MPEG audio frame of layer III.
bool is_mp3(Bytes b) {
  if (has_text(b, 0, "ID3")) {
    return true;
  }
  // FF FB passes: FB masked with E0 is E0, bits 1 and 2 give 01, bits 3 and 4 give 11; FF F3 also
  // passes and FF FD fails on bits 1 and 2. Three bytes are needed although only two are read.
  return b.size() >= 3 && b[0] == 0xFF && (b[1] & 0xE0) == 0xE0 && ((b[1] >> 1) & 0x03) == 0x01 &&
         ((b[1] >> 3) & 0x03) != 0x01;
}
bool is_m4a(Bytes b) { return ftyp_has_brand(b, {"M4A "}, true); }
// Every opus match is also an ogg match, so is_opus must stay ahead of is_ogg in kSignatures.
bool is_opus(Bytes b) { return has_text(b, 0, "OggS") && has_text(b, 28, "OpusHead"); }
bool is_ogg(Bytes b) { return has_text(b, 0, "OggS"); }
bool is_flac(Bytes b) { return has_text(b, 0, "fLaC"); }
bool is_wav(Bytes b) { return is_riff(b, "WAVE"); }
bool is_amr(Bytes b) { return has_text(b, 0, "#!AMR"); }
bool is_aac(Bytes b) { return has(b, 0, {0xFF, 0xF1}) || has(b, 0, {0xFF, 0xF9}); }
bool is_aiff(Bytes b) { return has_text(b, 0, "FORM") && (has_text(b, 8, "AIFF") || has_text(b, 8, "AIFC")); }
bool is_dsf(Bytes b) { return has_text(b, 0, "DSD "); }
bool is_ape(Bytes b) { return has_text(b, 0, "MAC "); }

bool is_woff(Bytes b) { return has_text(b, 0, "wOFF"); }
bool is_woff2(Bytes b) { return has_text(b, 0, "wOF2"); }
bool is_ttf(Bytes b) { return has(b, 0, {0x00, 0x01, 0x00, 0x00, 0x00}) || has_text(b, 0, "true"); }
bool is_otf(Bytes b) { return has_text(b, 0, "OTTO"); }

bool is_doc(Bytes b) { return ole_has_stream(b, {u"WordDocument"}); }
bool is_docx(Bytes b) { return zip_has_entry_under(b, "word/"); }
bool is_xls(Bytes b) { return ole_has_stream(b, {u"Workbook", u"Book"}); }
bool is_xlsx(Bytes b) { return zip_has_entry_under(b, "xl/"); }
bool is_ppt(Bytes b) { return ole_has_stream(b, {u"PowerPoint Document"}); }
bool is_pptx(Bytes b) { return zip_has_entry_under(b, "ppt/"); }
bool is_odt(Bytes b) { return zip_mimetype_is(b, "application/vnd.oasis.opendocument.text"); }
bool is_ods(Bytes b) { return zip_mimetype_is(b, "application/vnd.oasis.opendocument.spreadsheet"); }
bool is_odp(Bytes b) { return zip_mimetype_is(b, "application/vnd.oasis.opendocument.presentation"); }

bool is_zip_archive(Bytes b) {
  return has(b, 0, {'P', 'K', 0x03, 0x04}) || has(b, 0, {'P', 'K', 0x05, 0x06}) ||
         has(b, 0, {'P', 'K', 0x07, 0x08});
}
// Only the text at 257 is checked, so inputs shorter than 262 bytes never match.
bool is_tar(Bytes b) { return has_text(b, 257, "ustar"); }
bool is_par2(Bytes b) { return has(b, 0, {'P', 'A', 'R', '2', 0x00, 'P', 'K', 'T'}); }
bool is_rar(Bytes b) {
  return has(b, 0, {'R', 'a', 'r', '!', 0x1A, 0x07, 0x00}) ||
         has(b, 0, {'R', 'a', 'r', '!', 0x1A, 0x07, 0x01, 0x00});
}
bool is_gzip(Bytes b) { return has(b, 0, {0x1F, 0x8B, 0x08}); }
bool is_bzip2(Bytes b) { return has_text(b, 0, "BZh"); }
bool is_bzip3(Bytes b) { return has_text(b, 0, "BZ3v1"); }
bool is_7z(Bytes b) { return has(b, 0, {'7', 'z', 0xBC, 0xAF, 0x27, 0x1C}); }
bool is_xz(Bytes b) { return has(b, 0, {0xFD, '7', 'z', 'X', 'Z', 0x00}); }
bool is_pdf(Bytes b) { return has_text(b, 0, "%PDF"); }
bool is_swf(Bytes b) { return has_text(b, 0, "FWS") || has_text(b, 0, "CWS") || has_text(b, 0, "ZWS"); }
bool is_rtf(Bytes b) { return has_text(b, 0, "{\\rtf"); }
// Embedded OpenType: the magic "LP" sits after the header's size fields.
bool is_eot(Bytes b) {
  // Needs 36 bytes; only offsets 8 and 34 are examined.
  return has_text(b, 34, "LP") &&
         (has(b, 8, {0x00, 0x00, 0x01, 0x00}) || has(b, 8, {0x01, 0x00, 0x02, 0x00}) ||
          has(b, 8, {0x02, 0x00, 0x02, 0x00}));
}
bool is_postscript(Bytes b) { return has_text(b, 0, "%!"); }
bool is_sqlite(Bytes b) {
  return has(b, 0, {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f', 'o', 'r', 'm', 'a', 't', ' ', '3', 0x00});
}
bool is_nes(Bytes b) { return has(b, 0, {'N', 'E', 'S', 0x1A}); }
bool is_crx(Bytes b) { return has_text(b, 0, "Cr24"); }
bool is_cab(Bytes b) { return has_text(b, 0, "MSCF") || has_text(b, 0, "ISc("); }
// Every deb match also starts with the ar text, so is_deb must precede is_ar in the table.
bool is_deb(Bytes b) { return has_text(b, 0, "!<arch>\ndebian-binary"); }
bool is_ar(Bytes b) { return has_text(b, 0, "!<arch>\n"); }
bool is_compress(Bytes b) { return has(b, 0, {0x1F, 0x9D}) || has(b, 0, {0x1F, 0xA0}); }
bool is_lzip(Bytes b) { return has_text(b, 0, "LZIP"); }
bool is_rpm(Bytes b) { return has(b, 0, {0xED, 0xAB, 0xEE, 0xDB}); }
// Needs 132 bytes; the first 128 are not examined.
bool is_dicom(Bytes b) { return has_text(b, 128, "DICM"); }
// A Zstandard frame, or a skippable frame (magic 0x184D2A50 to 0x184D2A5F).
bool is_zstd(Bytes b) {
  // 5A 2A 4D 18 passes because the high half of its first byte is 5; 4A 2A 4D 18 does not.
  return has(b, 0, {0x28, 0xB5, 0x2F, 0xFD}) ||
         (b.size() >= 4 && (b[0] & 0xF0) == 0x50 && has(b, 1, {0x2A, 0x4D, 0x18}));
}
bool is_lz4(Bytes b) { return has(b, 0, {0x04, 0x22, 0x4D, 0x18}); }
bool is_ole_storage(Bytes b) { return has(b, 0, kOleHeader); }
bool is_cpio(Bytes b) {
  return has_text(b, 0, "070707") || has_text(b, 0, "070701") || has_text(b, 0, "070702") ||
         has(b, 0, {0xC7, 0x71}) || has(b, 0, {0x71, 0xC7});
}

// Row order is the match priority: specific formats come before their containers (epub, docx and
// odt before zip; doc, xls and ppt before msi; cr2 before tif; deb before ar; amr before sh), and
// the text tests come last.
constexpr std::array kSignatures = std::to_array<ContentSignature>({
    {"application/wasm", "wasm", is_wasm},
    {"application/x-executable", "elf", is_elf},
    {"application/vnd.microsoft.portable-executable", "exe", is_exe},
    {"application/vnd.microsoft.portable-executable", "dll", is_dll},
    {"application/java", "class", is_java_class},
    {"application/x-llvm", "bc", is_llvm_bitcode},
    {"application/x-mach-binary", "mach", is_mach},
    {"application/vnd.android.dex", "dex", is_dex},
    {"application/vnd.android.dey", "dey", is_dey},
    {"application/x-x509-ca-cert", "der", is_der},
    {"application/x-executable", "obj", is_coff_object},
    {"application/x-x509-ca-cert", "pem", is_pem},
    {"application/x-qemu-disk", "qcow2", is_qcow},
    {"application/epub+zip", "epub", is_epub},
    {"application/x-mobipocket-ebook", "mobi", is_mobi},
    {"image/jpeg", "jpg", is_jpeg},
    {"image/jp2", "jp2", is_jp2},
    {"image/png", "png", is_png},
    {"image/gif", "gif", is_gif},
    {"image/webp", "webp", is_webp},
    {"image/x-canon-cr2", "cr2", is_cr2},
    {"image/tiff", "tif", is_tif},
    {"image/bmp", "bmp", is_bmp},
    {"image/vnd.ms-photo", "jxr", is_jxr},
    {"image/vnd.adobe.photoshop", "psd", is_psd},
    {"image/vnd.microsoft.icon", "ico", is_ico},
    {"image/heif", "heif", is_heif},
    {"image/avif", "avif", is_avif},
    {"image/jxl", "jxl", is_jxl},
    {"image/openraster", "ora", is_ora},
    {"image/vnd.djvu", "djvu", is_djvu},
    {"image/vnd.dwg", "dwg", is_dwg},
    {"video/mp4", "mp4", is_mp4},
    {"video/x-m4v", "m4v", is_m4v},
    {"video/x-matroska", "mkv", is_mkv},
    {"video/webm", "webm", is_webm},
    {"video/quicktime", "mov", is_mov},
    {"video/x-msvideo", "avi", is_avi},
    {"video/x-ms-wmv", "wmv", is_wmv},
    {"video/mpeg", "mpg", is_mpeg},
    {"video/x-flv", "flv", is_flv},
    {"audio/midi", "midi", is_midi},
    {"audio/mpeg", "mp3", is_mp3},
    {"audio/m4a", "m4a", is_m4a},
    {"audio/opus", "opus", is_opus},
    {"audio/ogg", "ogg", is_ogg},
    {"audio/x-flac", "flac", is_flac},
    {"audio/x-wav", "wav", is_wav},
    {"audio/amr", "amr", is_amr},
    {"audio/aac", "aac", is_aac},
    {"audio/x-aiff", "aiff", is_aiff},
    {"audio/x-dsf", "dsf", is_dsf},
    {"audio/x-ape", "ape", is_ape},
    {"application/font-woff", "woff", is_woff},
    {"application/font-woff", "woff2", is_woff2},
    {"application/font-sfnt", "ttf", is_ttf},
    {"application/font-sfnt", "otf", is_otf},
    {"application/msword", "doc", is_doc},
    {"application/vnd.openxmlformats-officedocument.wordprocessingml.document", "docx", is_docx},
    {"application/vnd.ms-excel", "xls", is_xls},
    {"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet", "xlsx", is_xlsx},
    {"application/vnd.ms-powerpoint", "ppt", is_ppt},
    {"application/vnd.openxmlformats-officedocument.presentationml.presentation", "pptx", is_pptx},
    {"application/vnd.oasis.opendocument.text", "odt", is_odt},
    {"application/vnd.oasis.opendocument.spreadsheet", "ods", is_ods},
    {"application/vnd.oasis.opendocument.presentation", "odp", is_odp},
    {"application/epub+zip", "epub", is_epub},
    {"application/zip", "zip", is_zip_archive},
    {"application/x-tar", "tar", is_tar},
    {"application/x-par2", "par2", is_par2},
    {"application/vnd.rar", "rar", is_rar},
    {"application/gzip", "gz", is_gzip},
    {"application/x-bzip2", "bz2", is_bzip2},
    {"application/vnd.bzip3", "bz3", is_bzip3},
    {"application/x-7z-compressed", "7z", is_7z},
    {"application/x-xz", "xz", is_xz},
    {"application/pdf", "pdf", is_pdf},
    {"application/x-shockwave-flash", "swf", is_swf},
    {"application/rtf", "rtf", is_rtf},
    {"application/octet-stream", "eot", is_eot},
    {"application/postscript", "ps", is_postscript},
    {"application/vnd.sqlite3", "sqlite", is_sqlite},
    {"application/x-nintendo-nes-rom", "nes", is_nes},
    {"application/x-google-chrome-extension", "crx", is_crx},
    {"application/vnd.ms-cab-compressed", "cab", is_cab},
    {"application/vnd.debian.binary-package", "deb", is_deb},
    {"application/x-unix-archive", "ar", is_ar},
    {"application/x-compress", "Z", is_compress},
    {"application/x-lzip", "lz", is_lzip},
    {"application/x-rpm", "rpm", is_rpm},
    {"application/dicom", "dcm", is_dicom},
    {"application/zstd", "zst", is_zstd},
    {"application/x-lz4", "lz4", is_lz4},
    {"application/x-ole-storage", "msi", is_ole_storage},
    {"application/x-cpio", "cpio", is_cpio},
    {"text/html", "html", is_html},
    {"text/xml", "xml", is_xml},
    {"text/x-shellscript", "sh", is_shell_script},
});

// Adding or removing a row must also change this number.
static_assert(kSignatures.size() == 98);

}  // namespace

std::span<const ContentSignature> content_signatures() { return kSignatures; }

// Returns a pointer into the static table, valid for the whole run, or nullptr; empty input
// matches no entry because every test checks length first.
const ContentSignature* match_content_signature(std::span<const std::uint8_t> bytes) {
  const auto found = std::ranges::find_if(
      kSignatures, [&](const ContentSignature& signature) { return signature.matches(bytes); });
  return found == kSignatures.end() ? nullptr : &*found;
}

}  // namespace nuvro
