# tycoon_module(NAME DIR [DEPS ...]): a static library made of every .cpp under src/DIR.
# Each engine and game folder is its own target, so a folder only sees what it declares. The
# folder and the modules it may use are also recorded for the LayerRules test, which reads every
# include of the tree and names the file and line that reach into an undeclared module.
function(tycoon_module name dir)
  cmake_parse_arguments(M "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${dir}/*.cpp)
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${M_DEPS} PRIVATE tycoon_warnings)
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${M_DEPS})
  endif()
  set_property(GLOBAL APPEND PROPERTY TYCOON_MODULES ${name})
  set_property(GLOBAL PROPERTY TYCOON_MODULE_DIR_${name} ${dir})
  set_property(GLOBAL PROPERTY TYCOON_MODULE_DEPS_${name} ${M_DEPS})
endfunction()

# tycoon_write_layer_map(FILE): one line per module, "DIR DEP_DIR...", the folders it may
# include from (its own, and those of the modules it names, directly). Non-module
# dependencies (glm, SQLite) are left out: the test only judges includes of the tree.
function(tycoon_write_layer_map file)
  get_property(modules GLOBAL PROPERTY TYCOON_MODULES)
  set(text "")
  foreach(m IN LISTS modules)
    get_property(dir GLOBAL PROPERTY TYCOON_MODULE_DIR_${m})
    get_property(deps GLOBAL PROPERTY TYCOON_MODULE_DEPS_${m})
    set(line "${dir}")
    foreach(d IN LISTS deps)
      get_property(ddir GLOBAL PROPERTY TYCOON_MODULE_DIR_${d})
      if(ddir)
        string(APPEND line " ${ddir}")
      endif()
    endforeach()
    string(APPEND text "${line}\n")
  endforeach()
  file(WRITE ${file} "${text}")
endfunction()

# tycoon_test(NAME DIR DEPS...): one GoogleTest executable of every .cpp under tests/DIR.
function(tycoon_test name dir)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${dir}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gmock GTest::gtest_main
                        tycoon_warnings)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "TYCOON_DATA_DIR=${PROJECT_BINARY_DIR}/data")
  target_compile_definitions(${name} PRIVATE TYCOON_TESTS_DIR="${PROJECT_SOURCE_DIR}/tests")
endfunction()
