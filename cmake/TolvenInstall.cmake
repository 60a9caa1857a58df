# Installs the host, the shared library, the engine's static library with
# its headers, and the CMake package `tolven`:
#   find_package(tolven 1.0 CONFIG REQUIRED)
#   target_link_libraries(app PRIVATE tolven::tolven)  # the engine: tolven/analysis.hpp and ITOLVEN
#   target_link_libraries(app PRIVATE tolven::engine)  # libtolven / tolven.dll, ITOLVEN only
include(CMakePackageConfigHelpers)

set(TOLVEN_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/tolven)

install(TARGETS tolven_core tolven_engine EXPORT tolvenTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS tolven RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/tolven DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})

install(EXPORT tolvenTargets NAMESPACE tolven:: DESTINATION ${TOLVEN_CMAKE_DIR})
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/tolvenConfig.cmake.in
  ${PROJECT_BINARY_DIR}/tolvenConfig.cmake
  INSTALL_DESTINATION ${TOLVEN_CMAKE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/tolvenConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/tolvenConfig.cmake ${PROJECT_BINARY_DIR}/tolvenConfigVersion.cmake
  DESTINATION ${TOLVEN_CMAKE_DIR})
