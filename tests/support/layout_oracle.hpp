// Reference lines for column-notation layouts from the GNU Fortran runtime.
//
// All cases of a test run go into one Fortran program, compiled once with
// gfortran and run once in a temporary folder. Reals reach the program bit
// for bit (the integer bit pattern handed to TRANSFER), so both sides format
// the very same double. Cases of one write with one number are read from a
// data file by a loop; the others are written out as statements.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "format/layout.hpp"

namespace tolven::layout_oracle {

using OracleValue = std::variant<std::int64_t, double, std::string, bool>;

struct OracleWrite {
  std::string layout;  // as handed to tolven::Layout
  std::vector<OracleValue> values;
  std::string fortran_layout = {};  // Fortran text when it must differ (no outer parentheses)
};

struct OracleCase {
  std::string name;
  std::vector<OracleWrite> writes;
};

inline std::vector<FieldValue> ToFieldValues(const std::vector<OracleValue>& values) {
  std::vector<FieldValue> out;
  out.reserve(values.size());
  for (const OracleValue& v : values) {
    std::visit(
        [&out](const auto& x) {
          using T = std::decay_t<decltype(x)>;
          if constexpr (std::is_same_v<T, std::string>) {
            out.emplace_back(std::string_view(x));
          } else {
            out.emplace_back(x);
          }
        },
        v);
  }
  return out;
}

// The case written through one in-memory TextFile, closed at the end.
inline std::string FormatWithTolven(const OracleCase& c) {
  TextFile file;
  file.OpenInMemory();
  for (const OracleWrite& w : c.writes) {
    const Layout layout(w.layout);
    const std::vector<FieldValue> values = ToFieldValues(w.values);
    file.Write(layout, std::span<const FieldValue>(values));
  }
  file.Close();
  return file.contents();
}

struct OracleRun {
  bool skipped = false;              // no Fortran compiler on this machine
  std::string failure;               // set when the program could not be built or run
  std::vector<std::string> outputs;  // per case, every line ended by '\n'
};

inline std::string FortranInteger(std::int64_t v) {
  if (v == INT64_MIN) return "(-9223372036854775807_8-1_8)";
  return std::to_string(v) + "_8";
}

inline std::int64_t Bits(double v) {
  std::int64_t bits = 0;
  std::memcpy(&bits, &v, sizeof bits);
  return bits;
}

inline std::string FortranArgument(const OracleValue& value) {
  if (const auto* i = std::get_if<std::int64_t>(&value)) return FortranInteger(*i);
  if (const auto* d = std::get_if<double>(&value)) return "transfer(" + FortranInteger(Bits(*d)) + ", 0d0)";
  if (const auto* b = std::get_if<bool>(&value)) return *b ? ".true." : ".false.";
  std::string text = "'";
  for (const char ch : std::get<std::string>(value)) {
    text.push_back(ch);
    if (ch == '\'') text.push_back('\'');
  }
  return text + "'";
}

inline std::string FortranLayout(const OracleWrite& w) {
  return w.fortran_layout.empty() ? w.layout : w.fortran_layout;
}

inline bool LastWriteLeavesOpen(const OracleCase& c) {
  if (c.writes.empty()) return false;
  bool open = false;
  const Layout layout(c.writes.back().layout);
  const std::vector<FieldValue> values = ToFieldValues(c.writes.back().values);
  layout.Format(values, &open);
  return open;
}

// One write of one number that ends its line: read by the data loop.
inline bool IsSweepCase(const OracleCase& c) {
  return c.writes.size() == 1 && c.writes[0].values.size() == 1 &&
         !std::holds_alternative<std::string>(c.writes[0].values[0]) &&
         !std::holds_alternative<bool>(c.writes[0].values[0]) && !LastWriteLeavesOpen(c);
}

inline std::string ReadWholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The Fortran program of the cases, with its data files layouts.txt (the
// layouts of the statement cases) and sweep.txt (the sweep cases) in dir.
// The indexes of the cases of each kind are added to the two lists, in the
// order the program writes them.
struct FortranProgram {
  std::string source;
  std::vector<std::size_t> statement_cases, sweep_cases;
};

inline FortranProgram WriteOracleProgram(const std::vector<OracleCase>& cases,
                                         const std::filesystem::path& dir) {
  FortranProgram program;
  std::ofstream layouts(dir / "layouts.txt", std::ios::binary);
  std::ofstream sweep(dir / "sweep.txt", std::ios::binary);
  std::ostringstream src;
  src << "program layout_oracle\n"
         "  implicit none\n"
         "  character(len=4096) :: fmt\n"
         "  integer :: kind\n"
         "  integer(8) :: ival\n"
         "  open(11, file='layouts.txt', status='old', action='read')\n"
         "  open(10, file='sweep.txt', status='old', action='read')\n";
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const OracleCase& c = cases[i];
    if (IsSweepCase(c)) {
      const OracleValue& v = c.writes[0].values[0];
      const bool real = std::holds_alternative<double>(v);
      sweep << (real ? 1 : 2) << "\n"
            << FortranLayout(c.writes[0]) << "\n"
            << (real ? Bits(std::get<double>(v)) : std::get<std::int64_t>(v)) << "\n";
      program.sweep_cases.push_back(i);
      continue;
    }
    program.statement_cases.push_back(i);
    src << "  write(*,'(A)') '@@CASE'\n";
    for (const OracleWrite& w : c.writes) {
      layouts << FortranLayout(w) << "\n";
      src << "  read(11,'(A)') fmt\n";
      src << "  write(*,fmt)";
      for (std::size_t k = 0; k < w.values.size(); ++k) {
        src << (k == 0 ? " &\n    " : ", &\n    ") << FortranArgument(w.values[k]);
      }
      src << "\n";
    }
    if (LastWriteLeavesOpen(c)) src << "  write(*,'()')\n";
  }
  src << "  do\n"
         "    read(10,*,end=99) kind\n"
         "    read(10,'(A)') fmt\n"
         "    read(10,*) ival\n"
         "    write(*,'(A)') '@@CASE'\n"
         "    if (kind == 1) then\n"
         "      write(*,fmt) transfer(ival, 0d0)\n"
         "    else\n"
         "      write(*,fmt) ival\n"
         "    end if\n"
         "  end do\n"
         "99 continue\n"
         "end program layout_oracle\n";
  program.source = src.str();
  return program;
}

// The program's output cut at its case markers.
inline std::vector<std::string> SplitCases(const std::string& output) {
  std::vector<std::string> in_order;
  std::istringstream out(output);
  std::string line;
  while (std::getline(out, line)) {
    if (line == "@@CASE") {
      in_order.emplace_back();
    } else if (!in_order.empty()) {
      in_order.back() += line + "\n";
    }
  }
  return in_order;
}

inline OracleRun RunGfortran(const std::vector<OracleCase>& cases) {
  OracleRun run;
  if (std::system("command -v gfortran >/dev/null 2>&1") != 0) {
    run.skipped = true;
    return run;
  }
  std::string pattern = (std::filesystem::temp_directory_path() / "tolven_layout_oracle_XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    run.failure = "cannot create a temporary folder";
    return run;
  }
  const std::filesystem::path dir = pattern;
  const FortranProgram program = WriteOracleProgram(cases, dir);
  std::ofstream(dir / "oracle.f90", std::ios::binary) << program.source;

  const std::string command = "cd '" + dir.string() +
                              "' && gfortran -O0 -ffree-line-length-none -o oracle oracle.f90 >build.log 2>&1"
                              " && ./oracle >out.txt 2>run.log";
  if (std::system(command.c_str()) != 0) {
    run.failure = "the Fortran reference program failed:\n" + ReadWholeFile(dir / "build.log") +
                  ReadWholeFile(dir / "run.log");
    std::filesystem::remove_all(dir);
    return run;
  }
  std::vector<std::string> in_order = SplitCases(ReadWholeFile(dir / "out.txt"));
  std::filesystem::remove_all(dir);
  if (in_order.size() != cases.size()) {
    run.failure = "the Fortran reference program wrote " + std::to_string(in_order.size()) + " cases of " +
                  std::to_string(cases.size());
    return run;
  }
  run.outputs.resize(cases.size());
  std::size_t next = 0;
  for (const std::size_t i : program.statement_cases) run.outputs[i] = std::move(in_order[next++]);
  for (const std::size_t i : program.sweep_cases) run.outputs[i] = std::move(in_order[next++]);
  return run;
}

}  // namespace tolven::layout_oracle
