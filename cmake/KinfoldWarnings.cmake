# Warnings and sanitizer flags live on interface targets that every Kinfold
# target links, never as directory-wide flags.
add_library(kf_warnings INTERFACE)
target_compile_options(kf_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wcast-align
  -Woverloaded-virtual -Wnull-dereference -Wimplicit-fallthrough -Wformat=2)
option(KINFOLD_WERROR "Treat compiler warnings as errors (CI builds with it)" OFF)
if(KINFOLD_WERROR)
  target_compile_options(kf_warnings INTERFACE -Werror)
endif()

add_library(kf_sanitize INTERFACE)
if(KINFOLD_SANITIZE)
  target_compile_options(kf_sanitize INTERFACE
    -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(kf_sanitize INTERFACE -fsanitize=address,undefined)
endif()

add_library(kf_options INTERFACE)
target_link_libraries(kf_options INTERFACE kf_warnings kf_sanitize)
# The compiler hands its assembly to the assembler through a pipe, not
# through files in the temporary folder.
target_compile_options(kf_options INTERFACE -pipe)
target_include_directories(kf_options INTERFACE "${PROJECT_SOURCE_DIR}/src")
target_compile_definitions(kf_options INTERFACE
  KINFOLD_VERSION="${PROJECT_VERSION}")
