/*
 * Carries the engine's Screen calls to the page's JavaScript. Every quest text goes out through
 * ShownText as UTF-8, and typed answers come back through QuestText. The boxes are asynchronous
 * bridge functions that suspend the engine until the page's promise settles, while window changes,
 * views and labels are plain calls. A location display is sent as one begin call, one entry call
 * per row of each list, and one end call, so the page collects entries between viewBegin and
 * viewEnd.
 */
#include "web/web_screen.h"

#include <emscripten.h>

#include <cstdlib>

#include "shared/text_encoding.h"

namespace morvane::web {

// The page's side of the port: each call goes to the object `morvanePage`
// that web/page/morvane.js puts on the emscripten module. The boxes return
// promises that settle when the player closes the dialog.
// clang-format off
EM_ASYNC_JS(void, PageMessageBox, (const char* text, const char* title, int warning), {
    await Module.morvanePage.messageBox(UTF8ToString(text), UTF8ToString(title), warning !== 0);
});

// The JavaScript answer is folded into 1 or 0 because the bridge returns an int.
EM_ASYNC_JS(int, PageAskYesNo, (const char* text, const char* title), {
    return (await Module.morvanePage.askYesNo(UTF8ToString(text), UTF8ToString(title))) ? 1 : 0;
});

// The answer goes into a buffer that the engine frees; offers come as
// value and label pairs separated by NUL-free tab and line-feed markers.
EM_ASYNC_JS(char*, PageInputBox, (const char* prompt, const char* title, const char* offers), {
    const pairs = UTF8ToString(offers).split("\n").filter((line) => line !== "").map((line) => {
        const tab = line.indexOf("\t");
        return { value: line.slice(0, tab), label: line.slice(tab + 1) };
    });
    const answer = await Module.morvanePage.inputBox(UTF8ToString(prompt), UTF8ToString(title), pairs);
    const size = lengthBytesUTF8(answer) + 1;
    const buffer = _malloc(size);
    stringToUTF8(answer, buffer, size);
    return buffer;
});

EM_JS(void, PageWindow, (const char* what), {
    Module.morvanePage.windowChanged(UTF8ToString(what));
});

EM_JS(void, PageViewBegin, (const char* caption, const char* description, const char* status, int open), {
    Module.morvanePage.viewBegin(UTF8ToString(caption), UTF8ToString(description), UTF8ToString(status), open !== 0);
});

EM_JS(void, PageViewEntry, (const char* list, const char* text), {
    Module.morvanePage.viewEntry(UTF8ToString(list), UTF8ToString(text));
});

EM_JS(void, PageViewEnd, (), {
    Module.morvanePage.viewEnd();
});

EM_JS(void, PageLabels, (const char* form, const char* first, const char* second), {
    Module.morvanePage.labels(UTF8ToString(form), UTF8ToString(first), UTF8ToString(second));
});
// clang-format on

namespace {

// Offers in the form PageInputBox reads: a tab or line feed inside a value
// or label would break it, and neither belongs in a file name or a list row.
std::string OfferLines(const std::vector<game::InputOffer>& offers) {
    // Tabs and line feeds become spaces after conversion, since the page splits each offer at its
    // first tab and the offers at line feeds.
    const auto flat = [](std::string text) {
        for (char& c : text)
            if (c == '\t' || c == '\n')
                c = ' ';
        return text;
    };
    std::string lines;
    // Each offer becomes "value<TAB>label<LF>"; with no offers the string is empty, and the page
    // filters that down to no pairs.
    for (const game::InputOffer& offer : offers)
        lines += flat(ShownText(offer.value)) + "\t" + flat(ShownText(offer.label)) + "\n";
    return lines;
}

}  // namespace

std::string ShownText(const std::string& bytes) {
    return shared::QuestTextToUtf8(bytes);
}

std::string QuestText(const std::string& typed) {
    return shared::Utf8ToQuestText(typed);
}

void WebScreen::MessageBox(const std::string& text, const std::string& title, bool warning) {
    PageMessageBox(ShownText(text).c_str(), ShownText(title).c_str(), warning ? 1 : 0);
}

bool WebScreen::AskYesNo(const std::string& text, const std::string& title) {
    return PageAskYesNo(ShownText(text).c_str(), ShownText(title).c_str()) != 0;
}

std::string WebScreen::InputBox(const std::string& prompt, const std::string& title) {
    return InputBoxWithOffers(prompt, title, {});
}

std::string WebScreen::InputBoxWithOffers(const std::string& prompt, const std::string& title,
                                          const std::vector<game::InputOffer>& offers) {
    // An answer queued by AnswerNextInput is returned once, as stored and without asking the page.
    // It is then cleared, so the next box asks again.
    if (next_answer_) {
        std::string answer = std::move(*next_answer_);
        next_answer_.reset();
        return answer;
    }
    char* typed = PageInputBox(ShownText(prompt).c_str(), ShownText(title).c_str(),
                               OfferLines(offers).c_str());
    // The buffer comes from _malloc on the page's side, so std::free releases it. A null pointer
    // gives an empty answer, and freeing null does nothing.
    std::string answer = typed ? QuestText(typed) : std::string();
    std::free(typed);
    return answer;
}

void WebScreen::PlayWindowOpened() {
    // The page tells the windows apart by these four names.
    PageWindow("play-opened");
}

void WebScreen::PlayWindowClosed() {
    PageWindow("play-closed");
}

void WebScreen::MenuShown() {
    PageWindow("menu-shown");
}

void WebScreen::MenuHidden() {
    PageWindow("menu-hidden");
}

void WebScreen::PlayViewChanged(const game::PlayView& view) {
    PageViewBegin(ShownText(view.caption).c_str(), ShownText(view.description).c_str(),
                  ShownText(view.status).c_str(), view.open ? 1 : 0);
    for (const std::string& action : view.actions)
        PageViewEntry("actions", ShownText(action).c_str());
    for (const std::string& item : view.inventory)
        PageViewEntry("inventory", ShownText(item).c_str());
    // Exit rows go out as they are, without ShownText, unlike the action and inventory rows.
    for (const std::string& exit : view.exits)
        PageViewEntry("exits", exit.c_str());
    PageViewEnd();
}

void WebScreen::ShowMenuTexts(const game::MenuTexts& menu) {
    // The first argument names the page's form that the two labels belong to: menu, char or notes.
    PageLabels("menu", ShownText(menu.name).c_str(), ShownText(menu.author).c_str());
}

void WebScreen::ShowChar(const game::CharTexts& labels) {
    PageLabels("char", ShownText(labels.quest_name).c_str(), ShownText(labels.points).c_str());
}

void WebScreen::ShowNotes(const std::string& notes) {
    // Notes fill only the first label; the second is sent empty.
    PageLabels("notes", ShownText(notes).c_str(), "");
}

}  // namespace morvane::web
