// The forms' groups, in the order an engineer goes through a wall: each names members of a
// problem (stage) by their pointer below the problem, optionally only some fields of an object.

export interface GroupItem {
  /** Pointer below the problem ("/wall", "/tiebacks"). */
  path: string;
  /** Only these fields of the object at path. */
  fields?: string[];
  /** Heading shown above the item. */
  title?: string;
}

export interface Group {
  id: string;
  title: string;
  items: GroupItem[];
}

export const groups: readonly Group[] = [
  {
    id: "stage",
    title: "Stage",
    items: [
      { path: "/title" },
      { path: "/wall", fields: ["excavation_level"] },
      { path: "/wall_information", fields: ["free_height"], title: "Excavation" },
      { path: "/control", fields: ["stages"] },
      { path: "/continuation" },
    ],
  },
  {
    id: "wall",
    title: "Wall and sections",
    items: [
      { path: "/wall", fields: ["height", "increments", "increment_length", "reference_width"] },
      { path: "/wall_sections", title: "Wall sections" },
      { path: "/cross_sections", title: "Cross sections" },
      { path: "/user_ei_sets", title: "User rigidity sets" },
      { path: "/specified_points", title: "Specified deflections and slopes" },
    ],
  },
  {
    id: "soil",
    title: "Soil layers",
    items: [
      { path: "/soil_layers", title: "Layers, from the top down" },
      { path: "/soil_loading", title: "Loading" },
      {
        path: "/wall_information",
        fields: ["earth_pressure_width", "soil_resistance_width", "active_modification"],
        title: "Widths and active pressure",
      },
      { path: "/py_factors", title: "p-y modification factors" },
      { path: "/user_curves", title: "User p-y curves" },
      { path: "/pressure_table", title: "Specified active earth pressure" },
    ],
  },
  {
    id: "water",
    title: "Water",
    items: [
      {
        path: "/wall_information",
        fields: ["water_depth_backfill", "water_depth_excavation", "water_pressure_flag"],
        title: "Water tables",
      },
    ],
  },
  {
    id: "surcharges",
    title: "Surcharges",
    items: [
      { path: "/uniform_surcharge", title: "Uniform surcharge" },
      { path: "/surcharges", title: "Point, line and strip loads" },
      { path: "/wall_information", fields: ["backfill_slope", "excavation_slope"], title: "Ground slopes" },
    ],
  },
  {
    id: "tiebacks",
    title: "Tie-backs and loads",
    items: [
      { path: "/tiebacks", title: "Tie-backs" },
      { path: "/loads", title: "Loads on the wall" },
      { path: "/restraints", title: "Restraints" },
    ],
  },
  {
    id: "options",
    title: "Analysis options",
    items: [
      { path: "/control", fields: ["units", "earth_pressure_option", "py_option", "hinge_option"] },
      { path: "/wall", fields: ["max_deflection", "closure_tolerance", "max_iterations"] },
      { path: "/unread_counts", title: "Counts of groups not read" },
    ],
  },
];

/** Singular names of list items, for "Add tie-back" and "Tie-back 2". */
export const itemNames: Record<string, string> = {
  wall_sections: "section",
  cross_sections: "cross section",
  user_ei_sets: "rigidity set",
  specified_points: "point",
  soil_layers: "layer",
  rows: "row",
  user_curves: "curve",
  points: "point",
  pressure_table: "row",
  surcharges: "surcharge",
  tiebacks: "tie-back",
  loads: "load",
  restraints: "restraint",
  moment_curvature: "thrust level",
  problems: "stage",
};
