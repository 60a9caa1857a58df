import { describe, expect, it } from "vitest";
import type { ProblemResults } from "../../src/engine/protocol";
import { endReason, withDepths } from "../../src/ui/results";

describe("how a stage ended, in words", () => {
  const stage = (over: Partial<ProblemResults>) => ({ end_state: "CLOSED", solved: true, ended: "completed", iterations: 4, ...over }) as ProblemResults;

  it.each([
    [{}, undefined],
    [{ end_state: "MAXDEFL", solved: false, stations_exceeding: 3 }, /does not stand as given.*beyond the maximum allowable deflection at 3 stations/],
    [{ end_state: "ITLIMIT", solved: false, iterations: 100 }, /did not close within the iteration limit \(100 iterations\)/],
    [
      { end_state: "NOT_SOLVED", solved: false, ended: "input fault", input_fault: { line: 7, record: "TIE-BACK RECORD", field: 3, field_name: "AREA", message: "'x' IS NOT A NUMBER" } },
      /could not be read: line 7, TIE-BACK RECORD, field 3 \(AREA\): 'x' IS NOT A NUMBER/,
    ],
    [{ end_state: "NOT_SOLVED", solved: false, ended: "error stop", error_stop: "ERROR -- THE SOLUTION IS NOT FINITE AT STATION 4 (DEFLECTION)" }, /stopped: ERROR -- THE SOLUTION IS NOT FINITE/],
  ] as const)("%o", (over, expected) => {
    const reason = endReason(stage(over as Partial<ProblemResults>));
    if (expected === undefined) expect(reason).toBeUndefined();
    else expect(reason).toMatch(expected);
  });
});

describe("stage table for reading", () => {
  it("puts each largest value with its depth and leaves a value without one alone", () => {
    const t = withDepths({
      header: ["Stage", "Max moment (kN·m)", "at (m)", "Tie-back 1 force (kN)"],
      rows: [
        [1, "51.2", "4.2", "-220"],
        [2, "–", "–", ""],
      ],
    });
    expect(t.header).toEqual(["Stage", "Max moment (kN·m)", "Tie-back 1 force (kN)"]);
    expect(t.rows).toEqual([
      [1, "51.2 at 4.2 m", "-220"],
      [2, "–", ""],
    ]);
  });
});
