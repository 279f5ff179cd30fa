// The quest as the panes see it (studio/panes/quest_source.h): the quest
// open in the studio's session, with the editors' unsaved texts. It
// outlives the sessions, so the panes can keep it while quests are opened
// and closed; with no quest open it names none.
#pragma once

#include <memory>

#include "studio/panes/quest_source.h"
#include "studio/studio_session.h"

namespace morvane::studio {

class SessionQuestSource : public panes::QuestSource {
  public:
    explicit SessionQuestSource(const std::unique_ptr<StudioSession>& session)
        : session_(session) {}

    std::string QuestDir() const override { return session_ ? session_->Dir() : std::string(); }
    std::string MainFile() const override {
        return session_ ? session_->MainFile() : std::string();
    }
    std::map<std::string, std::string> UnsavedTexts() const override {
        return session_ ? session_->UnsavedTexts() : std::map<std::string, std::string>();
    }
    std::map<std::string, language::Encoding> Encodings() const override {
        return session_ ? session_->Encodings() : std::map<std::string, language::Encoding>();
    }

  private:
    const std::unique_ptr<StudioSession>& session_;
};

}  // namespace morvane::studio
