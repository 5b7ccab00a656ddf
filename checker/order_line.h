// Pieces shared by the order-section checks: the cut line copy that the
// syntax and clash checks split in place, and the error frame of the section.
#pragma once

#include <array>
#include <string>

// Order lines are looked at through their first 255 characters only.
constexpr std::size_t kOrderLineChars = 255;
using OrderLineCopy = std::array<char, kOrderLineChars + 1>;

// Word separators of the in-place scans (vertical tab and form feed are not).
constexpr const char* kOrderWordDelimiters = " \t\n\r";

// Copies at most the first 255 characters of text (it ends early at a zero
// character) and terminates the copy.
void CopyOrderLine(const std::string& text, OrderLineCopy& copy);

// Raises "\nError in conditionals (line L)!!" followed by reason, which
// begins with "\nReason: ".
[[noreturn]] void FailConditionals(int lineNumber, const std::string& reason);
