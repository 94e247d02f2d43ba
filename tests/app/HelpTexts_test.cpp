/*
 * Checks the help texts as data, without opening a window. One test asks HelpText for each valid
 * tab and for the numbers just outside the range, passing each real text through the strict
 * decoder IsUtf8. The other pulls the version headings out of text 4 with a regular expression and
 * checks their number, ends and order.
 */
#include "app/HelpTexts.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace {

// Whether bytes are well-formed UTF-8 (no overlong forms, no surrogates).
bool IsUtf8(const std::string& bytes) {
  for (size_t i = 0; i < bytes.size();) {
    // Unsigned, since a negative char would pass the ASCII test below.
    const unsigned char lead = bytes[i];
    int extra = 0;
    unsigned int code = 0;
    if (lead < 0x80) {
      code = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      extra = 1, code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      extra = 2, code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      extra = 3, code = lead & 0x07;
    } else {
      return false;
    }
    // A sequence cut off by the end of the string fails here, before its missing bytes are read.
    if (i + extra >= bytes.size()) return false;
    for (int k = 1; k <= extra; ++k) {
      const unsigned char next = bytes[i + k];
      if ((next & 0xC0) != 0x80) return false;
      // Each following byte adds six bits: E3 81 82 gives 3, then 193, then 0x3042.
      code = (code << 6) | (next & 0x3F);
    }
    // Indexed by extra: C0 80 decodes to 0, below 0x80, so it is refused as overlong.
    static const unsigned int kLeast[] = {0, 0x80, 0x800, 0x10000};
    if (code < kLeast[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += extra + 1;
  }
  return true;
}

TEST(HelpTexts, SevenPlainTextsOfParagraphs) {
  EXPECT_EQ(HelpText(0), "");
  EXPECT_EQ(HelpText(HelpTextCount + 1), "");
  for (int tab = 1; tab <= HelpTextCount; ++tab) {
    SCOPED_TRACE(tab);
    const std::string text = HelpText(tab);
    EXPECT_TRUE(IsUtf8(text));
    // Lines end in "\n" alone, and paragraphs are apart.
    EXPECT_EQ(text.find('\r'), std::string::npos);
    EXPECT_NE(text.find("\n\n"), std::string::npos);
    for (int other = 1; other < tab; ++other) EXPECT_NE(text, HelpText(other));
  }
}

TEST(HelpTexts, TheHistoryRunsFromElevenDownToOne) {
  const std::string history = HelpText(4);
  const std::regex heading(R"((\d{4})\.(\d{2})\.(\d{2})　バージョン (\d+\.\d+\.\d+)\n)");
  std::vector<std::string> dates, versions;
  for (std::sregex_iterator it(history.begin(), history.end(), heading), end; it != end; ++it) {
    const int month = std::stoi((*it)[2]), day = std::stoi((*it)[3]);
    EXPECT_TRUE(month >= 1 && month <= 12 && day >= 1 && day <= 31) << (*it)[0];
    // Fixed-width digits, year first, make string order the date order.
    dates.push_back((*it)[1].str() + (*it)[2].str() + (*it)[3].str());
    versions.push_back((*it)[4]);
  }
  // Stops here if no heading matched, as front() and back() need an element.
  ASSERT_EQ(versions.size(), 6u);
  EXPECT_EQ(versions.front(), "11.0.0");
  EXPECT_EQ(versions.back(), "1.0.0");
  EXPECT_EQ(dates.front().substr(0, 4), "2026");
  // Newest first.
  for (size_t i = 1; i < dates.size(); ++i) EXPECT_GT(dates[i - 1], dates[i]) << versions[i];
  // The newest entry names how this program was built.
  const std::string newest = history.substr(0, history.find("\n\n"));
  EXPECT_NE(newest.find("C++"), std::string::npos);
  EXPECT_NE(newest.find("Qt 6"), std::string::npos);
}

}  // namespace
