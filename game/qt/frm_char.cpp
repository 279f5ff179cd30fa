#include "game/qt/frm_char.h"

#include <QLabel>
#include <QPushButton>

#include "game/qt/window_look.h"
#include "shared/qt/accessible_names.h"
#include "shared/qt/controls.h"

namespace morvane::game::qt {

FrmChar::FrmChar(const CharTexts& texts, QWidget* parent) : QDialog(parent) {
    setObjectName("frmChar");
    setWindowTitle("Char");
    shared::qt::FixSingleBorder(this, 4785, 1305);

    QLabel* quest_label = shared::qt::MakeLabel(this, "Label1", "Quest:", {120, 120, 735, 255});
    QLabel* quest = shared::qt::MakeLabel(this, "lblQuest", QString(), {960, 120, 3705, 255});
    shared::qt::NameAfterLabel(quest_label, quest);
    QLabel* points_label = shared::qt::MakeLabel(this, "Label3", "Points:", {120, 480, 735, 255});
    QLabel* points = shared::qt::MakeLabel(this, "lblPoints", QString(), {960, 480, 3705, 255});
    shared::qt::NameAfterLabel(points_label, points);
    QPushButton* ok = shared::qt::MakeButton(this, "Command1", "OK", {0, 840, 4785, 465});
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    // The layout font is fitted to the window's own captions; the quest's
    // texts come after it, so that a long name does not shrink the type.
    shared::qt::FitLayoutFont(this);
    shared::qt::ShowValue(quest, ShownText(texts.quest_name));
    shared::qt::ShowValue(points, ShownText(texts.points));
}

}  // namespace morvane::game::qt
