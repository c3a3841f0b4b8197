# The floors of the tree, and the engine's door, held by clang's layering
# check: every folder is a module of a module map written at configure time
# (each header the folders hold, found anew when a file is added), which
# names the modules a folder may include, and each unit is compiled as a
# member of its folder's module under -fmodules-decluse, so that an include
# of a header of any other module is an error however it is spelled (quoted,
# in angle brackets, by a relative path): the compiler resolves it to the
# file.
#
# The modules and what each may include besides itself:
#   engine              cc_engine/'s own headers: platform
#   engine_<floor>      cc_engine/<floor>/, bottom up position, evaluation,
#                       search, records, game: engine, the floors beneath, platform
#   <module>.door       the headers of tools/engine-door-headers, a submodule
#                       of their folder's module: what the programs may include
#   platform            nothing of the tree
#   player_<folder>     a folder of player/ (a top-level file is its own):
#                       platform, resources, the engine's door and the folders
#                       on the lines above it in tools/player-folders
#   book_builder        platform, resources, the engine's door
#   resources, constant_table   nothing of the tree
#   toolkit             the GUI and sound toolkits' headers (wx, SDL2): used
#                       by platform, resources and the programs, never by the
#                       engine
# Any other header outside these folders (the system's, the tests') belongs
# to no module and stays free to include.
#
# clang checks an include only in a unit of the includer's own module: a
# header is held by the units of its folder that include it. The map is a
# dependency of every checked unit: a header added or removed compiles them
# again.
#
# In a build: include() this file and call zm_layering_check() once every
# target is defined. As a script, for a tree of its own:
#   cmake -DROOT=tree -DMAP=file [-DTOOLKIT_DIRS=dir;...] [-DUNITS=a.cpp;b.cpp] \
#         -P tools/layering_check.cmake
# writes the tree's map to MAP, the headers below TOOLKIT_DIRS the toolkit's,
# and prints, for each unit (relative to ROOT),
# "unit: flags" with the flags the build gives it.

cmake_policy(VERSION 3.25)
set(ZM_ENGINE_FLOORS position evaluation search records game)
set(ZM_CHECKED_TOPS cc_engine platform player book_builder resources constant_table)

# The list of a file of the tree: its lines without comments or blanks.
function(zm_list_lines file out)
  file(STRINGS "${file}" _lines)
  set(_kept "")
  foreach(_line IN LISTS _lines)
    string(REGEX REPLACE "#.*" "" _line "${_line}")
    string(STRIP "${_line}" _line)
    if(NOT _line STREQUAL "")
      list(APPEND _kept "${_line}")
    endif()
  endforeach()
  set(${out} "${_kept}" PARENT_SCOPE)
endfunction()

# The module a file of the tree (a path relative to the root) belongs to, ""
# for a file outside the checked folders. A file where no module stands (a
# folder of cc_engine/ that is no floor, a player folder without its floor)
# stops the configure: its includes would go unchecked.
function(zm_module_of root rel out)
  string(REPLACE "/" ";" _parts "${rel}")
  list(LENGTH _parts _depth)
  list(GET _parts 0 _top)
  set(_module "")
  if(_depth LESS 2 OR NOT _top IN_LIST ZM_CHECKED_TOPS)
    set(_module "")
  elseif(_top STREQUAL "cc_engine")
    if(_depth EQUAL 2)
      set(_module engine)
    else()
      list(GET _parts 1 _floor)
      if(NOT _floor IN_LIST ZM_ENGINE_FLOORS)
        message(FATAL_ERROR "${rel} lies outside the engine's floors (${ZM_ENGINE_FLOORS})")
      endif()
      set(_module engine_${_floor})
    endif()
  elseif(_top STREQUAL "player")
    list(GET _parts 1 _folder)
    if(_depth EQUAL 2)
      get_filename_component(_folder "${_folder}" NAME_WE)
    endif()
    zm_player_floors("${root}" _floors)
    string(REGEX MATCH "(^|;)${_folder}(;|$)" _listed "${_floors}")
    if(NOT _listed)
      string(REPLACE ";" " " _floors "${_floors}")
      message(FATAL_ERROR "player/${_folder} stands on no floor of tools/player-folders (${_floors})")
    endif()
    set(_module player_${_folder})
  else()
    set(_module ${_top})
  endif()
  set(${out} "${_module}" PARENT_SCOPE)
endfunction()

# The player's floors, bottom up, as a list of lines, each a ;-free list of
# folder names joined by ",": "imaging,setup;controls;...". A name is a whole
# entry of the list when split on both.
function(zm_player_floors root out)
  zm_list_lines("${root}/tools/player-folders" _lines)
  set(_floors "")
  foreach(_line IN LISTS _lines)
    string(REGEX REPLACE "[ \t]+" "," _line "${_line}")
    list(APPEND _floors "${_line}")
  endforeach()
  string(REPLACE "," ";" _names "${_floors}")
  set(${out} "${_names}" PARENT_SCOPE)
  set(${out}_lines "${_floors}" PARENT_SCOPE)
endfunction()

# The module map of the tree under root, written to map_file (left untouched
# when it holds the same already, so that nothing is compiled again).
function(zm_write_module_map root map_file toolkit_dirs)
  set(_toolkit "")
  foreach(_dir IN LISTS toolkit_dirs)
    file(GLOB_RECURSE _found "${_dir}/*.h")
    list(APPEND _toolkit ${_found})
  endforeach()
  list(REMOVE_DUPLICATES _toolkit)
  set(_headers "")
  # A header added to a folder configures the build again (not as a script).
  set(_again CONFIGURE_DEPENDS)
  if(CMAKE_SCRIPT_MODE_FILE)
    set(_again "")
  endif()
  foreach(_top IN LISTS ZM_CHECKED_TOPS)
    file(GLOB_RECURSE _found ${_again} RELATIVE "${root}" "${root}/${_top}/*.h")
    list(APPEND _headers ${_found})
  endforeach()
  list(SORT _headers)
  set(_door "")
  if(EXISTS "${root}/tools/engine-door-headers")
    zm_list_lines("${root}/tools/engine-door-headers" _lines)
    foreach(_line IN LISTS _lines)
      if(NOT _line MATCHES "^\\[")
        string(REGEX REPLACE "[ \t].*" "" _line "${_line}")
        list(APPEND _door "${_line}")
      endif()
    endforeach()
  endif()
  if(NOT CMAKE_SCRIPT_MODE_FILE)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
                 "${root}/tools/engine-door-headers" "${root}/tools/player-folders")
  endif()

  # Each module's headers, its door's, and its uses.
  set(_modules engine)
  foreach(_floor IN LISTS ZM_ENGINE_FLOORS)
    list(APPEND _modules engine_${_floor})
  endforeach()
  list(APPEND _modules platform book_builder resources constant_table)
  zm_player_floors("${root}" _player)
  foreach(_folder IN LISTS _player)
    list(APPEND _modules player_${_folder})
  endforeach()
  foreach(_module IN LISTS _modules)
    set(_own_${_module} "")
    set(_door_${_module} "")
  endforeach()
  foreach(_header IN LISTS _headers)
    zm_module_of("${root}" "${_header}" _module)
    if(_header IN_LIST _door)
      list(APPEND _door_${_module} "${_header}")
    else()
      list(APPEND _own_${_module} "${_header}")
    endif()
  endforeach()

  set(_doors engine.door)
  set(_uses_engine platform)
  set(_beneath engine)
  foreach(_floor IN LISTS ZM_ENGINE_FLOORS)
    set(_uses_engine_${_floor} ${_beneath} platform)
    list(APPEND _beneath engine_${_floor})
    list(APPEND _doors engine_${_floor}.door)
  endforeach()
  set(_uses_platform toolkit)
  set(_uses_resources toolkit)
  set(_uses_constant_table "")
  set(_uses_book_builder platform resources toolkit ${_doors})
  set(_above "")
  foreach(_line IN LISTS _player_lines)
    string(REPLACE "," ";" _line "${_line}")
    foreach(_folder IN LISTS _line)
      set(_uses_player_${_folder} platform resources toolkit ${_doors} ${_above})
    endforeach()
    foreach(_folder IN LISTS _line)
      list(APPEND _above player_${_folder})
    endforeach()
  endforeach()

  set(_text "// Written by tools/layering_check.cmake at configure time: the tree's folders as modules.\n")
  foreach(_module IN LISTS _modules)
    string(APPEND _text "module ${_module} {\n")
    foreach(_header IN LISTS _own_${_module})
      string(APPEND _text "  textual header \"${root}/${_header}\"\n")
    endforeach()
    # An empty submodule would still be a module a program may use.
    if(_door_${_module})
      string(APPEND _text "  module door {\n")
      foreach(_header IN LISTS _door_${_module})
        string(APPEND _text "    textual header \"${root}/${_header}\"\n")
      endforeach()
      string(APPEND _text "  }\n")
    endif()
    foreach(_use IN LISTS _uses_${_module})
      string(REGEX REPLACE "\\.door$" "" _used "${_use}")
      if(NOT _use MATCHES "\\.door$" OR _door_${_used})
        string(APPEND _text "  use ${_use}\n")
      endif()
    endforeach()
    string(APPEND _text "}\n")
  endforeach()
  string(APPEND _text "module toolkit {\n")
  foreach(_header IN LISTS _toolkit)
    string(APPEND _text "  textual header \"${_header}\"\n")
  endforeach()
  string(APPEND _text "}\n")
  file(CONFIGURE OUTPUT "${map_file}" CONTENT "${_text}" @ONLY)
endfunction()

# The flags that compile a unit of the tree (relative to root) as a member of
# its module, in out; none for a unit outside the checked folders.
function(zm_layering_flags root rel map_file out)
  zm_module_of("${root}" "${rel}" _module)
  if(_module STREQUAL "")
    set(${out} "" PARENT_SCOPE)
  else()
    set(${out} -fmodules-decluse -fmodule-map-file=${map_file} -fmodule-name=${_module} PARENT_SCOPE)
  endif()
endfunction()

# The targets defined below a folder of the build, however deep.
function(zm_targets_below dir out)
  get_property(_targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
  get_property(_subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
  foreach(_sub IN LISTS _subdirs)
    zm_targets_below("${_sub}" _more)
    list(APPEND _targets ${_more})
  endforeach()
  set(${out} ${_targets} PARENT_SCOPE)
endfunction()

# Every unit of the checked folders, in whatever target, compiled as a member
# of its module (the targets of tests/, bench/ and fuzz/ reach past the
# floors on purpose: their units are left out).
function(zm_layering_check)
  set(_map "${PROJECT_BINARY_DIR}/layering/tree.modulemap")
  # The toolkits' folders as the targets that bring them in name them.
  get_target_property(_toolkit_dirs zm_wx INTERFACE_INCLUDE_DIRECTORIES)
  find_package(SDL2 REQUIRED)
  list(APPEND _toolkit_dirs ${SDL2_INCLUDE_DIRS})
  # The system's own folder, which a toolkit's package names too, is no toolkit's.
  list(REMOVE_ITEM _toolkit_dirs /usr/include /usr/local/include ${CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES})
  zm_write_module_map("${PROJECT_SOURCE_DIR}" "${_map}" "${_toolkit_dirs}")
  # A precompiled header holds the map it was built with, and clang refuses
  # it once the map has changed (a header added or removed): the map's digest
  # in the targets' flags makes the build remake the header with its units.
  file(SHA1 "${_map}" _map_digest)
  string(SUBSTRING "${_map_digest}" 0 12 _map_digest)
  foreach(_top IN LISTS ZM_CHECKED_TOPS)
    zm_targets_below("${PROJECT_SOURCE_DIR}/${_top}" _targets)
    foreach(_target IN LISTS _targets)
      get_target_property(_type ${_target} TYPE)
      if(_type STREQUAL "INTERFACE_LIBRARY" OR _type STREQUAL "UTILITY")
        continue()
      endif()
      get_target_property(_sources ${_target} SOURCES)
      get_target_property(_dir ${_target} SOURCE_DIR)
      set(_checked OFF)
      foreach(_source IN LISTS _sources)
        get_filename_component(_path "${_source}" ABSOLUTE BASE_DIR "${_dir}")
        if(NOT _path MATCHES "\\.cpp$")
          continue()
        endif()
        file(RELATIVE_PATH _rel "${PROJECT_SOURCE_DIR}" "${_path}")
        zm_layering_flags("${PROJECT_SOURCE_DIR}" "${_rel}" "${_map}" _flags)
        if(_flags)
          # The module's name goes to the unit alone; the rest to the whole
          # target, whose precompiled header must be built with the same.
          list(POP_BACK _flags _name)
          set_property(SOURCE "${_path}" TARGET_DIRECTORY ${_target} APPEND PROPERTY COMPILE_OPTIONS ${_name})
          set(_checked ${_flags})
        endif()
      endforeach()
      if(_checked)
        target_compile_options(${_target} PRIVATE ${_checked} -DZM_MODULE_MAP=${_map_digest})
      endif()
    endforeach()
  endforeach()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE AND CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  zm_write_module_map("${ROOT}" "${MAP}" "${TOOLKIT_DIRS}")
  foreach(_unit IN LISTS UNITS)
    zm_layering_flags("${ROOT}" "${_unit}" "${MAP}" _flags)
    string(REPLACE ";" " " _flags "${_flags}")
    message("${_unit}: ${_flags}")
  endforeach()
endif()
