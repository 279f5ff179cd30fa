/*
 * Builds a generated quest as CRLF-terminated key=value text. MainFile writes main.txt with a
 * header, the list of resource files and four variables that all start at 0. Location writes one
 * location's block: its ring exits, conditioned texts, and actions whose steps each add 1 to a
 * variable. WriteQuest splits the locations into contiguous runs, one per resource file, and
 * returns the total bytes written. WalkInput builds a command script for walking the ring.
 */
#include "bench/quest_generator.h"

#include <fstream>
#include <string>

#include "shared/numbers.h"
#include "shared/quest_keys.h"

namespace morvane::bench {

namespace {

// MainFile declares exactly this many variables, v1 to v4, and every condition and step names one
// of them.
constexpr int kVariables = 4;

std::string Line(const std::string& key, const std::string& value) {
    return key + "=" + value + "\r\n";
}

std::string MainFile(const QuestShape& shape) {
    std::string text = "<HEADER>\r\n" + Line("Name", "Generated quest") +
                       Line("Author", "quest_generator") + Line("BPSlots", "3") +
                       Line("VarShowed", "v1") + Line("VarPt", "v1") + Line("MaxPt", "100") +
                       Line("About", "A generated quest for measurements.") + "<RESFILES>\r\n" +
                       Line("Num", shared::NumberForm(shape.files));
    for (int file = 1; file <= shape.files; ++file)
        text += Line(shared::keys::ResKey(file), "res" + std::to_string(file) + ".txt");
    text += "<VARIABLES>\r\n" + Line("Num", shared::NumberForm(kVariables));
    for (int var = 1; var <= kVariables; ++var) {
        text += Line(shared::keys::VarNameKey(var), "v" + std::to_string(var));
        text += Line(shared::keys::VarValueKey(var), "0");
    }
    return text + "<END>\r\n";
}

std::string Location(int number, const QuestShape& shape) {
    // This closes the ring: with 100 locations, 100 leads north to 1 and 1 leads south to 100, and
    // the six other exits are written as 0.
    const int north = number == shape.locations ? 1 : number + 1;
    const int south = number == 1 ? shape.locations : number - 1;
    std::string text =
        shared::keys::LocHeader(number) + "\r\n" + Line("Title", "Room " + std::to_string(number)) +
        Line("N", shared::NumberForm(north)) + Line("NW", "0") + Line("W", "0") + Line("SW", "0") +
        Line("S", shared::NumberForm(south)) + Line("SE", "0") + Line("E", "0") + Line("NE", "0") +
        Line("ActNum", shared::NumberForm(shape.actions)) +
        Line("TextNum", shared::NumberForm(shape.texts));
    for (int i = 1; i <= shape.actions; ++i) {
        // Action i tests variable i % 4 + 1, so action 1 tests v2 and action 4 tests v1.
        text += Line(shared::keys::IndexedKey(shared::keys::kYslA, i),
                     "v" + std::to_string(i % kVariables + 1) + "<30000");
        text += Line(shared::keys::IndexedKey(shared::keys::kActn, i),
                     "Action " + std::to_string(i) + " of room " + std::to_string(number));
    }
    for (int i = 1; i <= shape.texts; ++i) {
        // Odd-numbered texts get an empty condition and even-numbered ones a condition on a
        // variable.
        text += Line(shared::keys::IndexedKey(shared::keys::kYsl, i),
                     i % 2 ? std::string() : "v" + std::to_string(i % kVariables + 1) + ">-1");
        std::string words = "Text " + std::to_string(i) + " of room " + std::to_string(number);
        // The text is padded with " lorem ipsum" and then cut to exactly text_length characters,
        // so a start longer than that is truncated too.
        while (static_cast<int>(words.size()) < shape.text_length)
            words += " lorem ipsum";
        words.resize(shape.text_length);
        text += Line(shared::keys::IndexedKey(shared::keys::kText, i),
                     words + (i == shape.texts ? "" : "/"));
    }
    for (int i = 1; i <= shape.actions; ++i) {
        text += shared::keys::ActHeader(number, i) + "\r\n" +
                Line("Steps", shared::NumberForm(shape.steps));
        for (int j = 1; j <= shape.steps; ++j) {
            // Step j adds 1 to variable j % 4 + 1, so steps 1 to 3 add to v2, v3 and v4.
            text += Line(shared::keys::IndexedKey(shared::keys::kStep, j),
                         "#v" + std::to_string(j % kVariables + 1) + "+1");
        }
    }
    return text;
}

}  // namespace

std::size_t WriteQuest(const std::string& dir, const QuestShape& shape) {
    std::size_t bytes = 0;
    const auto write = [&](const std::string& name, const std::string& text) {
        // Binary mode keeps "\r\n" unchanged; bytes counts the text whether or not the write
        // succeeded.
        std::ofstream(dir + "/" + name, std::ios::binary) << text;
        bytes += text.size();
    };
    write("main.txt", MainFile(shape));
    for (int file = 1; file <= shape.files; ++file) {
        // Locations split into even runs, one run per file.
        const int first = (file - 1) * shape.locations / shape.files + 1;
        const int last = file * shape.locations / shape.files;
        std::string text;
        for (int number = first; number <= last; ++number)
            text += Location(number, shape);
        write("res" + std::to_string(file) + ".txt", text);
    }
    return bytes;
}

std::string WalkInput(int moves) {
    std::string input = "new\n";
    for (int move = 1; move <= moves; ++move)
        input += move % 10 == 0 ? "s\n" : "n\n";
    return input + "quit\nquit\n";
}

}  // namespace morvane::bench
