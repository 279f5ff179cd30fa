// A Screen that shows nothing and answers every question with No and an
// empty text: for benchmarks and fuzz targets, which only care about the
// engine's work.
#pragma once

#include <string>

#include "game/screen.h"

namespace morvane::test_support {

class NullScreen : public game::Screen {
  public:
    void MessageBox(const std::string&, const std::string&, bool) override {}
    bool AskYesNo(const std::string&, const std::string&) override { return false; }
    std::string InputBox(const std::string&, const std::string&) override { return {}; }
    void PlayWindowOpened() override {}
    void PlayWindowClosed() override {}
    void MenuShown() override {}
    void MenuHidden() override {}
    void PlayViewChanged(const game::PlayView&) override {}
};

}  // namespace morvane::test_support
