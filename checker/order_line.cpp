#include "order_line.h"

#include <algorithm>
#include <cstring>

#include "sheet_check.h"

void CopyOrderLine(const std::string& text, OrderLineCopy& copy) {
    // A zero character ends the line, as it would end the C text of it.
    std::size_t length = std::min(text.size(), kOrderLineChars);
    const std::size_t zero = text.find('\0');
    if (zero < length) length = zero;
    std::memcpy(copy.data(), text.data(), length);
    copy[length] = '\0';
}

void FailConditionals(int lineNumber, const std::string& reason) {
    Fail("\nError in conditionals (line " + std::to_string(lineNumber) + ")!!" + reason);
}
