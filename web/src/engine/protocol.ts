// The engine's JSON interface: what `Engine.handle` takes and gives. The
// same messages pass through a Web Worker's postMessage unchanged. Values
// of results are in the engine's units of each problem (named by its
// `units` block): English depths in ft, deflections in in, moments in
// lbs-in, forces in lbs, soil reactions in lbs/in; SI in m, m, kN-m, kN,
// kN/m. Forces and moments are per the width `basis.text` names.
import type { InputModel } from "./model";

export type { InputModel } from "./model";

// ---------------------------------------------------------------------------
// Requests

/** How a `dat` text is to be taken: as text (UTF-8), or with each character
 * U+0000..U+00FF standing for one byte (a file read as bytes). */
export type TextEncoding = "utf8" | "latin1";

/** Names of the files of a run as the report header shows them. */
export interface RunNames {
  version?: string;
  input?: string;
  output?: string;
  plot?: string;
  monitor?: string;
  curves?: string;
  pressure?: string;
}

/** A fixed date and time for the report header (reproducible files). */
export interface HeaderTime {
  year: number;
  month: number;
  day: number;
  hour: number;
  minute: number;
  second: number;
}

/** Analyses a model (or the text of an input data file). */
export interface AnalyseRequest {
  op: "analyse";
  model?: InputModel;
  dat?: string;
  encoding?: TextEncoding;
  names?: RunNames;
  time?: HeaderTime;
  /** false: leave out the five files' texts (default true). */
  files?: boolean;
  /** false: leave out the p-y curves and pressure tables (default true). */
  tables?: boolean;
}

/** Reads an input data file into a model. */
export interface ReadRequest {
  op: "read";
  dat: string;
  encoding?: TextEncoding;
}

/** Writes a model as its canonical input data file. */
export interface WriteRequest {
  op: "write";
  model: InputModel;
}

/** Checks a model (or an input data file) without solving it. */
export interface CheckRequest {
  op: "check";
  model?: InputModel;
  dat?: string;
  encoding?: TextEncoding;
}

/** The JSON Schema of the input model. */
export interface SchemaRequest {
  op: "schema";
}

/** The engine's version and limits. */
export interface VersionRequest {
  op: "version";
}

export type Request =
  | AnalyseRequest
  | ReadRequest
  | WriteRequest
  | CheckRequest
  | SchemaRequest
  | VersionRequest;

// ---------------------------------------------------------------------------
// Common parts of responses

/** A request the engine could not take (malformed JSON, unknown op, a
 * member of the wrong type): `error` says why; nothing else is given. */
export interface RequestError {
  op: string;
  status: "bad_request";
  error: string;
}

/** A field of a model that cannot be written or read, at its JSON pointer
 * ("/problems/0/tiebacks/2/depth"). */
export interface ModelFault {
  pointer: string;
  message: string;
}

export type Severity = "warning" | "error" | "stop";

/** A warning about a value, or how a problem ended when not cleanly (an
 * input fault or error stop: "error"; a stop: "stop"). `line`, `record`
 * and `field` locate it in the input data file analysed (0 / "" when no
 * record is concerned); `pointer`, when known, is the JSON pointer of the
 * model member concerned (a field, or the record's group for a whole
 * record), so that a form can show it beside that field. */
export interface Finding {
  severity: Severity;
  problem: number;
  line: number;
  record: string;
  field: number;
  message: string;
  pointer?: string;
}

/** A fault of the input data file that ended a problem (or its reading). */
export interface InputFault {
  line: number;
  record: string;
  field: number;
  field_name: string;
  message: string;
  pointer?: string;
}

// ---------------------------------------------------------------------------
// Results (the host's JSON results, plus the tables the page draws)

export interface ResultUnits {
  system: "English" | "SI" | "none";
  depth: string;
  deflection: string;
  slope: string;
  moment: string;
  force: string;
  soil_reaction: string;
  EI: string;
}

export interface Basis {
  /** "per ft of wall", "per pile/shaft at 2.4 m spacing", ... */
  text: string;
  per_element: boolean;
  /** Widths in the internal length unit (in or m). */
  reference_width: number;
  width_earth_pressure: number;
  width_soil_resistance: number;
}

export interface Extreme {
  value: number;
  depth: number;
}

export interface Maxima {
  deflection: Extreme;
  moment: Extreme;
  shear: Extreme;
  soil_reaction: Extreme;
}

export interface StationRow {
  station: number;
  depth: number;
  deflection: number;
  slope: number;
  moment: number;
  shear: number;
  soil_reaction: number;
  net_force: number;
  EI: number;
}

export interface TieBackResult {
  number: number;
  station: number;
  depth: number;
  /** Per station (per the basis width); tension negative. */
  horizontal_force_per_station: number;
  force_per_station: number;
  force_per_tie_back: number;
}

export interface RestraintResult {
  record: number;
  station: number;
  depth: number;
  force: number;
  moment: number;
}

/** A row of the pressure table that loads the wall: depth in the depth
 * unit, the rest per length of wall in the soil-reaction unit. */
export interface PressureRow {
  depth: number;
  load: number;
  total: number;
  effective_active: number;
  uniform_surcharge: number;
  apparent: number;
  surcharge: number;
  water: number;
}

/** A p-y curve of the solver: depth in the depth unit, y in the deflection
 * unit, p in the soil-reaction unit (p-multiplier included). */
export interface PyCurve {
  station: number;
  depth: number;
  /** Interpolated to the next curve of the table. */
  linked: boolean;
  y: number[];
  p: number[];
}

export interface WallSectionResult {
  /** Depths in the depth unit. */
  top: number;
  bottom: number;
  cross_section: number;
  name: string;
}

export type EndState = "CLOSED" | "MAXDEFL" | "ITLIMIT" | "SINGLE" | "NOT_SOLVED";

export interface ProblemResults {
  number: number;
  title: string;
  stage_label: string;
  units_flag: number;
  units: ResultUnits;
  end_state: EndState;
  /** Records read through and the solution CLOSED or a single solve. */
  solved: boolean;
  iterations: number;
  ended: "completed" | "input fault" | "error stop" | "stopped" | "cancelled";
  basis: Basis;
  /** null when not solved. */
  maxima: Maxima | null;
  input_fault?: InputFault;
  error_stop?: string;
  cancelled?: string;
  stop_code?: string;
  /** MAXDEFL only. */
  stations_exceeding?: number;
  stations: StationRow[];
  tiebacks: TieBackResult[];
  restraints: RestraintResult[];
  /** The host's form of the problem's warnings (see `findings` too). */
  warnings: { line: number; text: string }[];
  // The tables the page draws (left out with `tables: false`).
  increments?: number;
  /** Station spacing in the depth unit. */
  increment_length?: number;
  wall_sections?: WallSectionResult[];
  pressure?: PressureRow[];
  py_curves?: PyCurve[];
}

/** A stage side by side with the others. */
export interface StageRow {
  number: number;
  title: string;
  /** CLOSED, ..., or INPUT FAULT, ERROR STOP, STOPPED, CANCELLED. */
  end_state: string;
  solved: boolean;
  maxima: Maxima | null;
  tiebacks: { number: number; depth: number; force_per_tie_back: number }[];
}

export interface EnvelopeRow {
  station: number;
  depth: number;
  deflection_min: number;
  deflection_max: number;
  moment_min: number;
  moment_max: number;
  shear_min: number;
  shear_max: number;
  soil_reaction_min: number;
  soil_reaction_max: number;
}

/** The envelope over the solved stages that share the first one's grid. */
export interface Envelope {
  problems: number[];
  stations: EnvelopeRow[];
}

export type FileRole = "report" | "plot" | "monitor" | "curves" | "pressure";

/** An output file. `text` holds its bytes, one character U+0000..U+00FF
 * per byte (the engine writes single-byte text): use `fileBytes` for a
 * download and `fileText` to show it. */
export interface OutputFile {
  role: FileRole;
  name: string;
  text: string;
}

/** How the run ended: "done", "not_run" (a model that cannot be written:
 * see `model_faults`), "write_failed", "stopped" or "cancelled". */
export type RunStatus = "done" | "not_run" | "write_failed" | "stopped" | "cancelled";

export interface AnalyseResponse {
  op: "analyse";
  status: RunStatus;
  /** The engine's return value (0 done, 1 not run, 2, 3 stopped, 4). */
  status_code: number;
  /** The input file name the report names. */
  input: string;
  problems: ProblemResults[];
  stages: StageRow[];
  envelope: Envelope | null;
  files: OutputFile[];
  /** What went to the error stream. */
  errors: string;
  /** Every problem's findings in order, with pointers where known. */
  findings: Finding[];
  model_faults: ModelFault[];
  /** Milliseconds the engine took (reading, solving, files, JSON). */
  elapsed_ms: number;
}

export interface ReadResponse {
  op: "read";
  status: "ok" | "fault";
  /** The model, when the whole input could be read. */
  model?: InputModel;
  /** The fault that stopped the reading. */
  fault?: InputFault;
  /** The fault's report line, or why the input cannot be held. */
  message: string;
  /** The checks' findings of the input (with pointers where known). */
  findings: Finding[];
}

export interface WriteResponse {
  op: "write";
  status: "ok" | "fault";
  /** The canonical input data file (empty with faults). */
  dat: string;
  faults: ModelFault[];
}

export interface CheckResponse {
  op: "check";
  status: "ok" | "fault";
  findings: Finding[];
  model_faults: ModelFault[];
}

export interface SchemaResponse {
  op: "schema";
  status: "ok";
  schema: object;
}

export interface VersionResponse {
  op: "version";
  status: "ok";
  version: string;
  max_increments: number;
}

export type Response =
  | AnalyseResponse
  | ReadResponse
  | WriteResponse
  | CheckResponse
  | SchemaResponse
  | VersionResponse
  | RequestError;

/** The response type of a request type. */
export type ResponseTo<R extends Request> = R extends AnalyseRequest
  ? AnalyseResponse
  : R extends ReadRequest
    ? ReadResponse
    : R extends WriteRequest
      ? WriteResponse
      : R extends CheckRequest
        ? CheckResponse
        : R extends SchemaRequest
          ? SchemaResponse
          : VersionResponse;
