// The input model as JSON, read back with every fault located by its JSON
// pointer, and the JSON Schema of the model, all three walked from the one
// list of fields of each record group.
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "io/model_fields.hpp"
#include "tolven/input_model.hpp"

namespace tolven {
namespace {

using nlohmann::json;
using nlohmann::ordered_json;

// Writer::Of and fields::Visit take non-const references, so the const model given to InputToJson
// is passed through this cast.
template <class T>
T& Mutable(const T& value) {
  return const_cast<T&>(value);  // the writing visitors only read
}

// The three leaf types written, read and described as single JSON values; every other type is
// treated as a record group whose fields fields::Visit walks.
template <class T>
constexpr bool kIsValue =
    std::is_same_v<T, int> || std::is_same_v<T, double> || std::is_same_v<T, std::string>;

// ---------------------------------------------------------------------------
// Model to JSON.
struct Writer {
  // The object being filled; ordered_json keeps the members in the order the fields are visited.
  ordered_json& j;

  // A leaf becomes a JSON value; a group becomes an object filled by a nested Writer, so nested
  // groups and lists of groups recurse to any depth.
  template <class T>
  static ordered_json Of(T& value) {
    if constexpr (kIsValue<T>) {
      return ordered_json(value);
    } else {
      ordered_json object = ordered_json::object();
      Writer w{object};
      fields::Visit(w, value);
      return object;
    }
  }
  template <class T>
  void Value(const char* name, T& value, const char*, const char*) {
    j[name] = value;
  }
  template <class T>
  void Object(const char* name, T& value, const char*) {
    // All-zero unread counts, equal to a default-constructed UnreadCounts, write no member;
    // reading the JSON back leaves the default, so the round trip is unchanged.
    if constexpr (std::is_same_v<T, input::UnreadCounts>) {
      if (value == input::UnreadCounts{}) return;
    }
    j[name] = Of(value);
  }
  template <class T>
  void Optional(const char* name, std::optional<T>& value, const char*) {
    // An empty optional writes no member; Reader::Optional resets the optional when the member is
    // missing or null.
    if (value) j[name] = Of(*value);
  }
  template <class T>
  void List(const char* name, std::vector<T>& values, const char*) {
    ordered_json list = ordered_json::array();
    for (T& v : values) list.push_back(Of(v));
    j[name] = std::move(list);
  }
};

// ---------------------------------------------------------------------------
// JSON to model: each field checked, each fault at its JSON pointer.
class Reader {
 public:
  // Reads one group: j is its JSON object, pointer its JSON pointer and faults the list shared by
  // the whole reading, so every fault of the document is collected rather than the first one
  // thrown.
  Reader(const json& j, std::string pointer, std::vector<ModelFault>& faults)
      : j_(j), pointer_(std::move(pointer)), faults_(faults) {}

  // A leaf is checked by ReadValue; a group must be an object, each field of it is visited and
  // then members no field named are refused.
  template <class T>
  static void Read(const json& j, const std::string& pointer, T& value, std::vector<ModelFault>& faults) {
    if constexpr (kIsValue<T>) {
      ReadValue(j, pointer, value, faults);
    } else {
      if (!j.is_object()) {
        faults.push_back({pointer, "must be an object"});
        return;
      }
      Reader r(j, pointer, faults);
      fields::Visit(r, value);
      r.Unknown();
    }
  }

  template <class T>
  void Value(const char* name, T& value, const char*, const char*) {
    // A missing member leaves the field as it was, which for a freshly built model is the field's
    // default.
    if (const json* field = Field(name)) Read(*field, At(name), value, faults_);
  }
  template <class T>
  void Object(const char* name, T& value, const char*) {
    if (const json* field = Field(name)) Read(*field, At(name), value, faults_);
  }
  template <class T>
  void Optional(const char* name, std::optional<T>& value, const char*) {
    const json* field = Field(name);
    if (field == nullptr || field->is_null()) {
      value.reset();
      return;
    }
    // A present, non-null member gives a default-constructed value which is then read field by
    // field.
    value.emplace();
    Read(*field, At(name), *value, faults_);
  }
  template <class T>
  void List(const char* name, std::vector<T>& values, const char*) {
    const json* field = Field(name);
    if (field == nullptr) return;
    const std::string at = At(name);
    if (!field->is_array()) {
      faults_.push_back({at, "must be an array"});
      return;
    }
    // The list is replaced by as many default entries as the array holds, each read at its own
    // pointer such as "/problems/0/tiebacks/2".
    values.assign(field->size(), T{});
    for (std::size_t i = 0; i < field->size(); ++i)
      Read((*field)[i], at + "/" + std::to_string(i), values[i], faults_);
  }
  // Refuses the members that name no field.
  void Unknown() {
    for (const auto& [key, value] : j_.items()) {
      // known_ is filled by Field during the visit, so Unknown must run after fields::Visit;
      // "$schema" is let through only in a group read at the empty pointer.
      if (known_.count(key) == 0 && !(pointer_.empty() && key == "$schema"))
        faults_.push_back({At(key), "is not a field of the model"});
    }
  }

 private:
  static void ReadValue(const json& j, const std::string& at, int& value, std::vector<ModelFault>& faults) {
    // Accepts only a JSON integer within the 32-bit range: 3000000000 is refused as out of range,
    // 2.5 as not an integer, and 2.0, which the parser takes as a floating-point number, is
    // refused as not an integer too.
    if (j.is_number_integer() && j.get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
        j.get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max()) {
      value = static_cast<int>(j.get<std::int64_t>());
    } else if (j.is_number_integer()) {
      faults.push_back({at, "is outside the range of a 32-bit integer"});
    } else {
      faults.push_back({at, "must be an integer"});
    }
  }
  static void ReadValue(const json& j, const std::string& at, double& value,
                        std::vector<ModelFault>& faults) {
    // Any JSON number is accepted for a double, integers included.
    if (j.is_number()) {
      value = j.get<double>();
    } else {
      faults.push_back({at, "must be a number"});
    }
  }
  static void ReadValue(const json& j, const std::string& at, std::string& value,
                        std::vector<ModelFault>& faults) {
    if (j.is_string()) {
      value = j.get<std::string>();
    } else {
      faults.push_back({at, "must be a string"});
    }
  }
  // The name is recorded as known whether or not the member is present, so Unknown refuses only
  // names the model does not have.
  const json* Field(const char* name) {
    known_.insert(name);
    const auto it = j_.find(name);
    return it == j_.end() ? nullptr : &*it;
  }
  std::string At(const std::string& name) const { return pointer_ + "/" + name; }

  const json& j_;
  std::string pointer_;
  std::vector<ModelFault>& faults_;
  std::set<std::string> known_;
};

// ---------------------------------------------------------------------------
// JSON Schema of the model.
struct Schema {
  // The "properties" object of the group being described, one entry per visited field.
  ordered_json& properties;

  // Splits the units text at the first " | " into English and SI labels, so "ft | m" gives
  // {"english": "ft", "si": "m"}; text without the separator gives null and no x-units member.
  static ordered_json Units(const char* units) {
    const std::string text(units);
    const std::size_t bar = text.find(" | ");
    if (bar == std::string::npos) return {};
    return ordered_json{{"english", text.substr(0, bar)}, {"si", text.substr(bar + 3)}};
  }
  // Appends non-empty units in parentheses: "height" with "ft | m" gives "height (ft | m)".
  static std::string Describe(const char* text, const char* units) {
    std::string d(text);
    if (*units != '\0') d += " (" + std::string(units) + ")";
    return d;
  }
  template <class T>
  static ordered_json Of(const char* text) {
    ordered_json s;
    // The limits are the same 32-bit range ReadValue enforces.
    if constexpr (std::is_same_v<T, int>) {
      s["type"] = "integer";
      s["minimum"] = std::numeric_limits<std::int32_t>::min();
      s["maximum"] = std::numeric_limits<std::int32_t>::max();
    } else if constexpr (std::is_same_v<T, double>) {
      s["type"] = "number";
    } else if constexpr (std::is_same_v<T, std::string>) {
      s["type"] = "string";
    } else {
      s["type"] = "object";
      if (*text != '\0') s["description"] = text;
      ordered_json props = ordered_json::object();
      Schema inner{props};
      // A default-constructed group is visited, so each field's "default" in the schema is the
      // value a fresh model holds.
      T value{};
      fields::Visit(inner, value);
      s["properties"] = std::move(props);
      // Unknown members are refused here as Reader::Unknown refuses them.
      s["additionalProperties"] = false;
    }
    return s;
  }
  template <class T>
  void Value(const char* name, T& value, const char* units, const char* text) {
    ordered_json s = Of<T>("");
    s["default"] = value;
    s["description"] = Describe(text, units);
    if (ordered_json u = Units(units); !u.is_null()) s["x-units"] = std::move(u);
    properties[name] = std::move(s);
  }
  template <class T>
  void Object(const char* name, T&, const char* text) {
    properties[name] = Of<T>(text);
  }
  template <class T>
  void Optional(const char* name, std::optional<T>&, const char* text) {
    ordered_json s = Of<T>(text);
    // The type is widened to also allow null, as Reader::Optional takes null as an absent value.
    s["type"] = ordered_json::array({"object", "null"});
    properties[name] = std::move(s);
  }
  template <class T>
  void List(const char* name, std::vector<T>&, const char* text) {
    properties[name] = ordered_json{{"type", "array"}, {"description", text}, {"items", Of<T>("")}};
  }
};

// "problems[0].tiebacks[2].depth" as the JSON pointer "/problems/0/tiebacks/2/depth".
std::string Pointer(const std::string& path) {
  // Each '[' and '.' becomes '/', each ']' is dropped, and the result always starts with '/'; an
  // empty path gives "/".
  std::string pointer = "/";
  for (const char c : path) {
    if (c == '[' || c == '.') {
      pointer += '/';
    } else if (c != ']') {
      pointer += c;
    }
  }
  return pointer;
}

}  // namespace

std::string InputToJson(const InputModel& model) {
  ordered_json problems = ordered_json::array();
  // The top level holds only "$schema" and "problems"; InputFromJson accepts exactly these two
  // members.
  for (const input::Problem& p : model.problems) problems.push_back(Writer::Of(Mutable(p)));
  ordered_json j{{"$schema", std::string(kInputSchemaId)}, {"problems", std::move(problems)}};
  return j.dump(2) + "\n";
}

JsonReading InputFromJson(std::string_view text) {
  JsonReading reading;
  json j;
  try {
    // A parse failure is turned into one fault at the empty pointer with the byte offset the
    // parser reports.
    j = json::parse(text.begin(), text.end());
  } catch (const json::parse_error& e) {
    reading.faults.push_back({"", "malformed JSON at byte " + std::to_string(e.byte) + ": " + e.what()});
    return reading;
  }
  InputModel model;
  if (!j.is_object()) {
    reading.faults.push_back({"", "must be an object with the member \"problems\""});
    return reading;
  }
  const auto it = j.find("problems");
  if (it == j.end() || !it->is_array()) {
    reading.faults.push_back({"/problems", "must be an array of problems"});
    return reading;
  }
  // Unknown top-level members are reported, yet each problem is still read so its faults are
  // listed as well.
  for (const auto& [key, value] : j.items()) {
    if (key != "problems" && key != "$schema")
      reading.faults.push_back({"/" + key, "is not a field of the model"});
  }
  model.problems.resize(it->size());
  for (std::size_t i = 0; i < it->size(); ++i)
    Reader::Read((*it)[i], "/problems/" + std::to_string(i), model.problems[i], reading.faults);
  // The model is checked by WriteInput only when every field was read; a partly read model would
  // only add further faults.
  if (!reading.faults.empty()) return reading;
  // WriteInput reports dotted paths, turned into JSON pointers here, so "problems[0].continuation"
  // becomes "/problems/0/continuation"; the model is returned only when neither step found a
  // fault.
  for (const ModelFault& f : WriteInput(model).faults) reading.faults.push_back({Pointer(f.path), f.message});
  if (reading.faults.empty()) reading.model = std::move(model);
  return reading;
}

std::string FieldPointer(const InputWriting& writing, int line, int field) {
  if (line < 1 || static_cast<std::size_t>(line) > writing.records.size()) return "";
  const WrittenRecord& record = writing.records[static_cast<std::size_t>(line) - 1];
  const auto k = static_cast<std::size_t>(field);
  if (field < 1 || k > record.fields.size() || record.fields[k - 1].empty()) return Pointer(record.path);
  return Pointer(record.path + "." + record.fields[k - 1]);
}

std::string InputJsonSchema() {
  // The problem's schema is built by walking a default-constructed Problem, so it lists every
  // field the reader and writer visit.
  ordered_json problem = Schema::Of<input::Problem>("one problem (stage) of the input data file");
  ordered_json schema{
      {"$schema", "https://json-schema.org/draft/2020-12/schema"},
      {"$id", std::string(kInputSchemaId)},
      {"title", "Tolven input model"},
      {"description",
       "The problems of an input data file as record groups. Units are given for English (units flag 1) and SI "
       "(units flag 2) units; the counts of the control record are the lengths of the lists."},
      {"type", "object"},
      {"properties",
       {{"$schema", {{"type", "string"}}},
        {"problems", {{"type", "array"}, {"minItems", 1}, {"items", std::move(problem)}}}}},
      {"required", {"problems"}},
      {"additionalProperties", false}};
  // Dumped with two-space indentation and a final line end, as InputToJson is.
  return schema.dump(2) + "\n";
}

}  // namespace tolven
