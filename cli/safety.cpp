// Factor of safety by strength reduction.
#include "safety.hpp"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "tolven/analysis.hpp"
#include "tolven/variants.hpp"
#include "utilisation.hpp"

namespace tolven::host {
namespace {

// One analysis with every soil strength divided by factor. The trial holds only when at least one
// problem ran and every problem completed as CLOSED or SINGLE. The first problem that does not is
// recorded, with STOPPED or ERROR STOP when it did not complete.
SafetyTrial Try(std::string_view text, const StrengthRecords& records, double factor) {
  const Analysis a = Analyse(ReduceStrength(text, records, factor));
  SafetyTrial trial{factor, !a.problems.empty(), 0, ""};
  for (const ProblemResult& p : a.problems) {
    const bool closed = p.end == ProblemEnd::kCompleted &&
                        (p.end_state == EndState::CLOSED || p.end_state == EndState::SINGLE);
    if (!closed) {
      trial.holds = false;
      trial.failing_problem = p.number;
      trial.end = p.end == ProblemEnd::kCompleted ? EndStateName(p.end_state)
                  : p.end == ProblemEnd::kStopped ? "STOPPED"
                                                  : "ERROR STOP";
      break;
    }
  }
  return trial;
}

std::string Fixed(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

}  // namespace

// A fault in finding the strength records, or a failure at F = 1, ends the search with factor 0.
// Otherwise F doubles from 2, with the last step capped at the ceiling (2, 4, 8, then 10). The
// last holding trial and the first failing one are then bisected.
Safety FactorOfSafety(std::string_view text) {
  Safety s;
  const StrengthRecords records = FindStrengthRecords(text);
  if (!records.fault.empty()) {
    s.fault = records.fault;
    return s;
  }
  SafetyTrial low = Try(text, records, 1.0);
  s.trials.push_back(low);
  if (!low.holds) {
    s.governing_problem = low.failing_problem;
    s.governing_end = low.end;
    s.fault = "problem " + std::to_string(low.failing_problem) + " does not close with the soil as given (" +
              low.end + ")";
    return s;
  }
  // Double F until a stage fails, then halve the bracket.
  SafetyTrial high{};
  for (double f = 2.0; f <= 2.0 * kSafetyCeiling; f *= 2.0) {
    const double tried = f > kSafetyCeiling ? kSafetyCeiling : f;
    SafetyTrial t = Try(text, records, tried);
    s.trials.push_back(t);
    if (!t.holds) {
      high = t;
      break;
    }
    low = t;
    if (tried >= kSafetyCeiling) break;
  }
  // No trial failed, so high keeps its zero factor and the result is reported as above the
  // ceiling.
  if (high.factor == 0.0) {
    s.factor = kSafetyCeiling;
    s.above_ceiling = true;
    return s;
  }
  // The loop stops once the bracket is within 0.5% of its lower bound. From 4 and 8, midpoints 6,
  // then 5 or 7 and so on, narrow it until high − low ≤ 0.005 × low, about 0.02 near 4.
  while (high.factor - low.factor > kSafetyTolerance * low.factor) {
    SafetyTrial mid = Try(text, records, 0.5 * (low.factor + high.factor));
    s.trials.push_back(mid);
    (mid.holds ? low : high) = mid;
  }
  // The reported factor is the last one that held, so it errs low. The governing stage is the one
  // that failed at the upper bound.
  s.factor = low.factor;
  s.governing_problem = high.failing_problem;
  s.governing_end = high.end;
  return s;
}

std::string SafetyNote() {
  return "strength reduction: S (cohesion, undrained or rock strength) / F and tan(PHI) / F in every soil layer, "
         "earth pressures and p-y curves generated again, F the largest for which every stage closes within "
         "the allowable deflection; " +
         std::string(kNotChecked);
}

std::string SafetyText(const Safety& s) {
  std::string text = "  Factor of safety (strength reduction): ";
  if (!s.fault.empty()) {
    text += "none: " + s.fault + "\n";
  } else if (s.above_ceiling) {
    text += "more than " + Fixed(kSafetyCeiling) + " (every stage still closes there)\n";
  } else {
    text += "F = " + Fixed(s.factor) + ", governed by problem " + std::to_string(s.governing_problem) + " (" +
            s.governing_end + " beyond it); " + std::to_string(s.trials.size()) + " analyses\n";
  }
  return text + "    " + SafetyNote() + "\n";
}

std::string SafetyJson(const Safety& s) {
  nlohmann::ordered_json j;
  j["method"] = "strength reduction";
  // A fault gives a null factor in JSON even though s.factor itself stays 0.
  j["factor"] = s.fault.empty() ? nlohmann::ordered_json(s.factor) : nlohmann::ordered_json(nullptr);
  j["above_ceiling"] = s.above_ceiling;
  j["governing_problem"] = s.governing_problem;
  j["governing_end"] = s.governing_end;
  j["fault"] = s.fault;
  nlohmann::ordered_json trials = nlohmann::ordered_json::array();
  for (const SafetyTrial& t : s.trials) {
    trials.push_back({{"factor", t.factor}, {"holds", t.holds}, {"failing_problem", t.failing_problem}});
  }
  j["trials"] = std::move(trials);
  j["note"] = SafetyNote();
  return j.dump();
}

}  // namespace tolven::host
