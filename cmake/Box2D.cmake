# Box2D 2.4.1, built by this build from the source of Debian's box2d package (its original
# tarball, fetched by tools/box2d/fetch-box2d into the cache and checked here against its digest),
# as a static library with the game's own flags, so every target runs the same physics.
# Where tools/box2d/fetch-box2d keeps it (./run passes the path it printed).
if(DEFINED ENV{QUILLFEN_CACHE})
  set(box2d_cache "$ENV{QUILLFEN_CACHE}")
elseif(DEFINED ENV{XDG_CACHE_HOME})
  set(box2d_cache "$ENV{XDG_CACHE_HOME}/quillfen")
else()
  set(box2d_cache "$ENV{HOME}/.cache/quillfen")
endif()
set(QUILLFEN_BOX2D_ARCHIVE "${box2d_cache}/box2d/box2d_2.4.1.orig.tar.gz" CACHE FILEPATH
    "Box2D 2.4.1's source tarball")
set(QUILLFEN_BOX2D_SHA256 d6b4650ff897ee1ead27cf77a5933ea197cbeef6705638dd181adc2e816b23c2)

if(NOT EXISTS "${QUILLFEN_BOX2D_ARCHIVE}")
  message(FATAL_ERROR "Box2D's source is not at ${QUILLFEN_BOX2D_ARCHIVE}: run tools/box2d/fetch-box2d (./run setup does)")
endif()
file(SHA256 "${QUILLFEN_BOX2D_ARCHIVE}" box2d_digest)
if(NOT box2d_digest STREQUAL QUILLFEN_BOX2D_SHA256)
  message(FATAL_ERROR "${QUILLFEN_BOX2D_ARCHIVE} is not Box2D 2.4.1's source (SHA-256 ${box2d_digest})")
endif()
set(box2d_dir "${CMAKE_BINARY_DIR}/box2d-2.4.1")
if(NOT EXISTS "${box2d_dir}/include/box2d/box2d.h")
  file(ARCHIVE_EXTRACT INPUT "${QUILLFEN_BOX2D_ARCHIVE}" DESTINATION "${CMAKE_BINARY_DIR}")
endif()

file(GLOB_RECURSE box2d_sources "${box2d_dir}/src/*.cpp")
add_library(box2d STATIC ${box2d_sources})
add_library(box2d::box2d ALIAS box2d)
target_include_directories(box2d SYSTEM PUBLIC "${box2d_dir}/include")
target_include_directories(box2d PRIVATE "${box2d_dir}/src")
# Its code is not ours: our warnings are not its to answer.
target_compile_options(box2d PRIVATE -w)
