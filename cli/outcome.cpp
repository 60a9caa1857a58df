// What a run comes to for the engineer: units, basis, stages and envelope.
#include "outcome.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "summary.hpp"

namespace tolven::host {

bool ParseDisplayChoice(const std::string& text, DisplayChoice& choice) {
  if (text == "input") {
    choice = DisplayChoice::kInput;
  } else if (text == "english") {
    choice = DisplayChoice::kEnglish;
  } else if (text == "si") {
    choice = DisplayChoice::kSI;
  } else if (text == "engine") {
    choice = DisplayChoice::kEngine;
  } else {
    return false;
  }
  return true;
}

std::string ProblemHeading(const ProblemResult& p) {
  std::string text = "Problem " + std::to_string(p.number);
  if (p.stage == StageKind::kStage) text += " (stage " + std::to_string(p.number) + ")";
  if (p.stage == StageKind::kLongTerm) text += " (long term)";
  text += ": ";
  text += p.title.empty() ? p.stage_label : p.title;
  return text;
}

std::string Exact(double value) {
  if (!std::isfinite(value)) return "";  // no spreadsheet reads "nan" or "inf"
  char text[32];
  const auto [end, error] = std::to_chars(text, text + sizeof text, value);
  return error == std::errc() ? std::string(text, end) : std::string("nan");
}

}  // namespace tolven::host
