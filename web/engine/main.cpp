// The browser engine's JSON interface as a program: the request from the
// file named as the argument (or standard input), the response to standard
// output. For fixtures of the page and for looking at responses.
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "handle.hpp"

int main(int argc, char** argv) {
  if (argc > 2) {
    std::cerr << "usage: tolven_web [REQUEST.json]   (the request on standard input without it)\n";
    return 2;
  }
  std::ifstream file;
  if (argc == 2) {
    file.open(argv[1], std::ios::binary);
    if (!file) {
      std::cerr << "tolven_web: cannot read " << argv[1] << "\n";
      return 1;
    }
  }
  std::istream& in = argc == 2 ? file : std::cin;
  const std::string request((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::cout << tolven::web::Handle(request) << '\n';
  return 0;
}
