// The run object.
#include "run/run.hpp"

#include <utility>

namespace tolven {

// own_store_ is declared before store, so it is built first and store can bind to the folder store
// it owns.
Run::Run(std::filesystem::path run_folder, std::ostream& error_stream)
    : own_store_(std::make_unique<FolderStore>(std::move(run_folder))),
      store(*own_store_),
      err(error_stream) {}

// The store is borrowed here, so own_store_ stays empty.
Run::Run(FileStore& file_store, std::ostream& error_stream) : store(file_store), err(error_stream) {}

}  // namespace tolven
