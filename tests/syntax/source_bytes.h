// The bytes of a source at a reading's spans, joined: what a tool that
// follows the spans finds in the file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "syntax/span.h"

namespace morvane::test_support {

inline std::string BytesAt(std::string_view source, const std::vector<syntax::Span>& spans) {
    std::string bytes;
    for (const syntax::Span& span : spans) {
        if (span.end > source.size() || span.begin > span.end)
            return "<span outside the source>";
        bytes.append(source.substr(span.begin, span.size()));
    }
    return bytes;
}

}  // namespace morvane::test_support
