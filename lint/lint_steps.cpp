// One step: its command letter, the variables it names, its numbers, the
// locations and items it names.
#include <string_view>

#include "lint/lint.h"
#include "shared/fileproc.h"
#include "shared/numbers.h"

namespace morvane::lint {

using quest::Severity;

namespace {

using shared::HasSeparator;
using shared::TextAfter;
using shared::TextBefore;

// These are the command letters CheckStep accepts. A letter here that has no case in the switch
// (P, M, @, S, W) falls through and is accepted without further checks. Any other letter is
// reported as unknown. Case matters: "r" and "R" are different commands.
constexpr std::string_view kCommands = "LP#$*VRM@SrW:";

// Each unknown or ineffective step becomes a Warning coded "unknown-step", which quotes the step
// and the site's key so the author can find it.
void UnknownStep(LintContext& context, const Site& site, const std::string& step,
                 const std::string& why) {
    context.Report(site.file, site.line, Severity::Warning, "unknown-step",
                   "the step " + Quote(step) + " of " + Quote(site.key) + " " + why);
}

// The number a step reads: overflow when it cannot be stored in 16 bits,
// bad-number when the text is not written as a number (an empty one reads
// as 0 by design: "$gold" sets gold to 0).
std::optional<std::int16_t> StepNumber(LintContext& context, const Site& site,
                                       const std::string& step, std::string_view text) {
    // The text is read as a double before it is narrowed, so "40000" reads fine but fails ToInt16
    // and is reported as overflow. A value that fits but is not written as a number is still
    // returned.
    const double number = shared::ReadNumber(text);
    const auto value = shared::ToInt16(number);
    if (!value)
        context.Report(site.file, site.line, Severity::Error, "overflow",
                       "the step " + Quote(step) + " of " + Quote(site.key) +
                           " reads a number outside -32768..32767: it changes nothing");
    else if (!text.empty() && !shared::IsWrittenNumber(text))
        context.Report(site.file, site.line, Severity::Warning, "bad-number",
                       "the step " + Quote(step) + " of " + Quote(site.key) + " has " +
                           Quote(text) + " where a number belongs: the game reads it as " +
                           NumberText(number));
    // An empty result means overflow, and the L and * cases then skip their location checks. The
    // R, $, r and # checks want only the findings and ignore the result.
    return value;
}

void UseName(LintContext& context, const Site& site, const std::string& step,
             const std::string& name) {
    // Marks the name as used in the context. CheckVariables relies on this: a name used here never
    // gets the unused-variable note.
    context.UseVariable(site.file, site.line, name,
                        "the step " + Quote(step) + " of " + Quote(site.key));
}

void CheckMoveTarget(LintContext& context, const Site& site, const std::string& step,
                     std::int16_t target) {
    // A move to a location no quest file holds is an Error. A missing item location below is only
    // a Warning.
    if (!context.quest().LocationFile(target))
        context.Report(site.file, site.line, Severity::Error, "missing-location",
                       "the step " + Quote(step) + " of " + Quote(site.key) + " goes to location " +
                           std::to_string(target) + ", which no quest file holds");
}

void CheckItem(LintContext& context, const Site& site, const std::string& step, std::int16_t item) {
    // Item 0 is never reported. Any other item number must also be a location that some quest file
    // holds.
    if (item != 0 && !context.quest().LocationFile(item))
        context.Report(site.file, site.line, Severity::Warning, "missing-location",
                       "the step " + Quote(step) + " of " + Quote(site.key) + " takes item " +
                           std::to_string(item) +
                           ", which has no location of its own: it is listed with an empty "
                           "title and Look finds nothing");
}

// "#NAME+N", "#NAME*N": each part applies when its operator occurs.
void CheckChange(LintContext& context, const Site& site, const std::string& step,
                 std::string_view argument) {
    bool any = false;
    // Each operator found splits the whole argument on its own. A step that holds both "+" and "*"
    // is therefore checked twice, once per split.
    for (const char* op : {"+", "*"}) {
        if (!HasSeparator(argument, op))
            continue;
        any = true;
        UseName(context, site, step, TextBefore(argument, op));
        StepNumber(context, site, step, TextAfter(argument, op));
    }
    if (!any)
        UnknownStep(context, site, step, "has neither \"+\" nor \"*\": it changes nothing");
}

// "VA=B", "VA+B", "VA*B".
void CheckCombine(LintContext& context, const Site& site, const std::string& step,
                  std::string_view argument) {
    bool any = false;
    // As in CheckChange, each of the three operators that occurs produces its own name-and-name
    // check of the argument.
    for (const char* op : {"=", "+", "*"}) {
        if (!HasSeparator(argument, op))
            continue;
        any = true;
        UseName(context, site, step, TextBefore(argument, op));
        UseName(context, site, step, TextAfter(argument, op));
    }
    if (!any)
        UnknownStep(context, site, step, "has none of \"=\", \"+\", \"*\": it changes nothing");
}

// ":CONDITION:STEP".
void CheckConditional(LintContext& context, const Site& site, const std::string& step,
                      std::string_view argument) {
    const std::string inner = TextAfter(argument, ":");
    if (!HasSeparator(argument, ":") || inner.empty()) {
        UnknownStep(context, site, step,
                    "has no step behind its condition (\":CONDITION:STEP\"): it does nothing");
    }
    // The condition is checked even when no step follows it, so one step can yield both an
    // unknown-step warning and condition findings.
    CheckCondition(context, site, TextBefore(argument, ":"));
    if (!inner.empty())
        CheckStep(context, site, inner);
}

}  // namespace

// Every command of the step language: "L", "P", "#", "$", "*", "V", "R",
// "M", "@", "S", "r", "W", ":".
void CheckStep(LintContext& context, const Site& site, const std::string& step) {
    // An empty step has no command letter, so it returns here, before front() and substr(1) would
    // be used on it.
    if (step.empty()) {
        UnknownStep(context, site, step, "is empty: it does nothing");
        return;
    }
    // This is everything after the command letter; for example, "L12" gives "12".
    const std::string_view argument = std::string_view(step).substr(1);
    switch (step.front()) {
        case 'L':
            // Only a target that fits in 16 bits is looked up. An overflowing one has already been
            // reported.
            if (const auto target = StepNumber(context, site, step, argument))
                CheckMoveTarget(context, site, step, *target);
            return;
        case '#':
            return CheckChange(context, site, step, argument);
        case '$':
            // For example, "$gold=5" names "gold" before the "=" and reads 5 after it.
            UseName(context, site, step, TextBefore(argument, "="));
            StepNumber(context, site, step, TextAfter(argument, "="));
            return;
        case '*':
            if (const auto item = StepNumber(context, site, step, argument))
                CheckItem(context, site, step, *item);
            return;
        case 'V':
            return CheckCombine(context, site, step, argument);
        case 'R':
            StepNumber(context, site, step, argument);
            return;
        case 'r':
            // "r" splits its argument at "*": the name comes before it and the number after it.
            UseName(context, site, step, TextBefore(argument, "*"));
            StepNumber(context, site, step, TextAfter(argument, "*"));
            return;
        case ':':
            return CheckConditional(context, site, step, argument);
        default:
            break;
    }
    // Letters that are known but have no case above reach this line and pass silently.
    if (kCommands.find(step.front()) == std::string_view::npos)
        UnknownStep(context, site, step,
                    "starts with " + Quote(step.substr(0, 1)) +
                        ", which is no step command (L P # $ * V R M @ S r W :, letter case "
                        "counts): it does nothing");
}

}  // namespace morvane::lint
