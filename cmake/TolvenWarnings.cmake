# Compiler warnings of the project's own targets (a project that includes
# this one as a subproject keeps its own flags). With TOLVEN_WERROR (CI)
# every warning is an error.
function(tolven_target_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow -Wconversion)
  if(TOLVEN_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
