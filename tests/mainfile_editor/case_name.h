// Names the cases of a parameterised table after their `name` field, in the
// letters GoogleTest accepts.
#pragma once

#include <cctype>
#include <string>

namespace morvane::test_support {

struct CaseName {
    template <typename Info>
    std::string operator()(const Info& info) const {
        std::string name = info.param.name;
        for (char& ch : name) {
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        }
        return name;
    }
};

}  // namespace morvane::test_support
