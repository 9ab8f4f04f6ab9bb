# Fails when an include points up a layer. Run as: cmake -DROOT=<checkout> -P check_layers.cmake
#
# Layers, lowest first; a file may include its own layer and the ones below it:
#   engine      src/engine/            (the SDL back-end src/engine/sdl/ may include engine only,
#                                        and only app/ may include the back-end)
#   platform    src/platform/
#   state       src/state/             what every game folder shares: stored keys, scene names
#   game        every other folder under src/ (the subsystems), in the one-way order below
#   scenes      src/scenes/
#   app         src/app/
# tests/engine/ and tests/platform/ keep to the layer they test.
cmake_minimum_required(VERSION 3.25)
if(NOT ROOT)
  message(FATAL_ERROR "usage: cmake -DROOT=<checkout> -P check_layers.cmake")
endif()

set(ranks_engine 0)
set(ranks_sdl 0)
set(ranks_platform 1)
set(ranks_state 2)
set(ranks_game 3)
set(ranks_scenes 4)
set(ranks_app 5)

# The game folders, lowest first, a group a line: the services every screen reaches, points
# (it pays through the ads), analytics (it reports balances), localisation, flow, then the
# screens. A game folder may include the folders of the groups listed before its own, never one
# of its own group or a later one, so no two folders can form a cycle. A new folder takes its
# place here before it may include another or be included.
set(game_order
  "preferences,ads,net,reengagement,zoom"
  "points"
  "analytics"
  "localisation"
  "flow"
  "episodes,menus"
  "caseplay")
set(game_rank 0)
foreach(group ${game_order})
  string(REPLACE "," ";" group_folders "${group}")
  foreach(folder ${group_folders})
    set(game_rank_${folder} ${game_rank})
  endforeach()
  math(EXPR game_rank "${game_rank} + 1")
endforeach()

file(GLOB folders LIST_DIRECTORIES true RELATIVE ${ROOT}/src ${ROOT}/src/*)

# The layer of a path relative to src/ (or of an include written "folder/file.hpp"), and for
# the game layer its folder.
function(layer_of path out folder_out)
  set(layer "")
  set(folder "")
  if(path MATCHES "^engine/sdl/")
    set(layer sdl)
  elseif(path MATCHES "^(engine|platform|state|scenes|app)/")
    set(layer ${CMAKE_MATCH_1})
  elseif(path MATCHES "^([a-z_]+)/")
    if(CMAKE_MATCH_1 IN_LIST folders AND IS_DIRECTORY ${ROOT}/src/${CMAKE_MATCH_1})
      set(layer game)
      set(folder ${CMAKE_MATCH_1})
    endif()
  endif()
  set(${out} ${layer} PARENT_SCOPE)
  set(${folder_out} ${folder} PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE sources RELATIVE ${ROOT}
  ${ROOT}/src/*.hpp ${ROOT}/src/*.cpp
  ${ROOT}/tests/engine/*.hpp ${ROOT}/tests/engine/*.cpp
  ${ROOT}/tests/platform/*.hpp ${ROOT}/tests/platform/*.cpp)
set(violations 0)
foreach(source ${sources})
  string(REGEX REPLACE "^(src|tests)/" "" inside ${source})
  layer_of(${inside} from from_folder)
  if(from STREQUAL "")
    continue()
  endif()
  file(STRINGS ${ROOT}/${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line ${lines})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" header "${line}")
    layer_of(${header} to to_folder)
    if(to STREQUAL "")
      continue()
    endif()
    set(bad FALSE)
    if(${ranks_${to}} GREATER ${ranks_${from}})
      set(bad TRUE)
    elseif(to STREQUAL "sdl" AND NOT from MATCHES "^(sdl|app)$")
      set(bad TRUE)
    elseif(from STREQUAL "sdl" AND NOT to MATCHES "^(sdl|engine)$")
      set(bad TRUE)
    endif()
    if(bad)
      message(NOTICE "${source}: includes \"${header}\": ${from} -> ${to} points up a layer")
      math(EXPR violations "${violations} + 1")
    elseif(from STREQUAL "game" AND to STREQUAL "game" AND NOT from_folder STREQUAL to_folder)
      foreach(folder ${from_folder} ${to_folder})
        if(NOT DEFINED game_rank_${folder})
          message(NOTICE "${source}: includes \"${header}\": ${folder}/ has no place in the game order")
          set(bad TRUE)
        endif()
      endforeach()
      if(NOT bad AND NOT ${game_rank_${to_folder}} LESS ${game_rank_${from_folder}})
        message(NOTICE "${source}: includes \"${header}\": ${from_folder} -> ${to_folder} does not point down the game order")
        set(bad TRUE)
      endif()
      if(bad)
        math(EXPR violations "${violations} + 1")
      endif()
    endif()
  endforeach()
endforeach()

if(violations GREATER 0)
  message(FATAL_ERROR "${violations} include(s) point up a layer")
endif()
message(STATUS "layers: every include points down")
