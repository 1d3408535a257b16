option(TG_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(TG_FUZZ "Instrument everything for libFuzzer and build the fuzz targets of tests/fuzz" OFF)
set(TG_FUZZ_SECONDS 10 CACHE STRING "How long each fuzz target runs as a test")

# Every target of the project gets these through tg_target().
add_library(tg_options INTERFACE)
target_compile_options(tg_options INTERFACE -Wall -Wextra -Wpedantic -Werror -Wno-unused-parameter)
if(TG_SANITIZE)
  target_compile_options(tg_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  # Unoptimised, the checked build ran a frame ten times slower than at -O1 (the sanitizers' own advice), and the
  # long plays of autoplay took minutes; -O1 keeps every check, the asserts and usable stacks.
  target_compile_options(tg_options INTERFACE $<$<CONFIG:Debug>:-O1>)
  target_link_options(tg_options INTERFACE -fsanitize=address,undefined)
endif()
if(TG_FUZZ)
  target_compile_options(tg_options INTERFACE -fsanitize=fuzzer-no-link)
endif()

find_program(TG_MOLD mold)
if(TG_MOLD)
  target_link_options(tg_options INTERFACE -fuse-ld=mold)
endif()

# tg_library(NAME folder SOURCES ... LINKS ...): one library per folder of the house.
function(tg_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LINKS} PRIVATE tg_options)
endfunction()

function(tg_program name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} tg_options)
endfunction()
