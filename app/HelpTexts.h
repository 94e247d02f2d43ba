#pragma once
// The texts of the Help window's seven tabs, kept in the program itself: they
// never change while it runs, and a missing file could only leave a tab blank.
#include <string>

// Number of tabs, and so of texts.
inline constexpr int HelpTextCount = 7;

// The text shown on tab `tab`, counted from 1 as the tab panel's tabs are:
// plain UTF-8 prose, lines ending in "\n", paragraphs separated by an empty
// line. Empty outside 1 to HelpTextCount.
std::string HelpText(int tab);
