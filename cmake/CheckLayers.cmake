# Fails when a source under SRC_DIR includes a header of a higher layer (docs/ARCHITECTURE.md):
# platform/ includes nothing above it, a subsystem includes only itself, earlier subsystems and
# platform/, and only app/ (the top) may include any of them.
#   cmake -DSRC_DIR=<src> [-DEXPECT=<file>,<file>...] -P CheckLayers.cmake
# With EXPECT the check passes exactly when the files named (relative to SRC_DIR) are the ones
# that break the rule; its own test uses this on a small folder of wrong includes.

cmake_minimum_required(VERSION 3.25)

# Bottom to top; a folder may include its own and every one before it.
set(layers platform core masterdata plans/create results plans/edit cup reports referees
    registration backup exchange publishing backuptool app)
# Named calls against the order: removing a club and storing an edited plan recompute the standings.
set(allowed "core/ClubRemoval.cpp>results/Standings.h" "plans/create/PlanEdit.cpp>results/Standings.h")

function(layer_of path out)
  set(found -1)
  set(i 0)
  foreach(l IN LISTS layers)
    string(LENGTH "${l}/" n)
    string(SUBSTRING "${path}" 0 ${n} head)
    if(head STREQUAL "${l}/")
      set(found ${i})
    endif()
    math(EXPR i "${i} + 1")
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

if(NOT SRC_DIR)
  message(FATAL_ERROR "SRC_DIR is not set")
endif()
get_filename_component(SRC_DIR "${SRC_DIR}" ABSOLUTE)
file(GLOB_RECURSE files RELATIVE ${SRC_DIR} ${SRC_DIR}/*.cpp ${SRC_DIR}/*.h)
list(SORT files)
set(wrong_files "")
foreach(f IN LISTS files)
  layer_of("${f}" own)
  if(own LESS 0)
    continue()
  endif()
  file(STRINGS ${SRC_DIR}/${f} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" inc "${line}")
    layer_of("${inc}" target)
    if(target LESS_EQUAL own OR "${f}>${inc}" IN_LIST allowed)
      continue()
    endif()
    message(STATUS "${f} includes ${inc}, a higher layer")
    list(APPEND wrong_files ${f})
  endforeach()
endforeach()
list(REMOVE_DUPLICATES wrong_files)

if(DEFINED EXPECT)
  string(REPLACE "," ";" EXPECT "${EXPECT}")
  list(SORT EXPECT)
  if(NOT wrong_files STREQUAL EXPECT)
    message(FATAL_ERROR "Expected wrong includes in: ${EXPECT}\nFound them in: ${wrong_files}")
  endif()
elseif(wrong_files)
  message(FATAL_ERROR "Includes against the layers (docs/ARCHITECTURE.md) in: ${wrong_files}")
endif()
