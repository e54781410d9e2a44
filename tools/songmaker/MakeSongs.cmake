# Makes the demo songs into OUT with the maker TOOL, unless OUT already holds the songs of this maker.
#   cmake -DTOOL=<rillway-songmaker> -DOUT=<folder> -P MakeSongs.cmake
# The stamp OUT/songs.stamp is a hash of what the maker says decides its output (its --key: the hash
# of the source it was built from, its format version, the encoder's version, the bit rate); the songs
# are up to date when the stamp matches and every file the manifest lists is there with its size. A
# maker built by another preset from the same source has the same key, so every build folder shares
# the songs. Build folders that share OUT take turns through a lock, so one makes the songs and the
# others find them made.
cmake_minimum_required(VERSION 3.25)

foreach(variable TOOL OUT)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "MakeSongs.cmake needs -D${variable}=...")
  endif()
endforeach()

execute_process(COMMAND "${TOOL}" --key OUTPUT_VARIABLE parameters RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${TOOL} --key failed")
endif()
string(SHA256 key "${parameters}")

# Whether OUT holds the songs of this key, each file at the size the manifest gives.
function(songs_up_to_date out key result)
  set(${result} FALSE PARENT_SCOPE)
  if(NOT EXISTS "${out}/songs.stamp" OR NOT EXISTS "${out}/songs.json")
    return()
  endif()
  file(READ "${out}/songs.stamp" stamp)
  if(NOT stamp STREQUAL key)
    return()
  endif()
  file(READ "${out}/songs.json" manifest)
  string(JSON songs ERROR_VARIABLE error LENGTH "${manifest}" songs)
  if(error OR songs EQUAL 0)
    return()
  endif()
  math(EXPR last "${songs} - 1")
  foreach(s RANGE ${last})
    string(JSON stems LENGTH "${manifest}" songs ${s} stems)
    math(EXPR lastStem "${stems} - 1")
    foreach(j RANGE ${lastStem})
      string(JSON file GET "${manifest}" songs ${s} stems ${j} file)
      string(JSON bytes GET "${manifest}" songs ${s} stems ${j} bytes)
      if(NOT EXISTS "${out}/${file}")
        return()
      endif()
      file(SIZE "${out}/${file}" size)
      if(NOT size EQUAL bytes)
        return()
      endif()
    endforeach()
  endforeach()
  set(${result} TRUE PARENT_SCOPE)
endfunction()

get_filename_component(parent "${OUT}" DIRECTORY)
file(MAKE_DIRECTORY "${parent}")
file(LOCK "${OUT}.lock" GUARD PROCESS TIMEOUT 1800 RESULT_VARIABLE locked)
if(NOT locked EQUAL 0)
  message(FATAL_ERROR "could not lock ${OUT}.lock: ${locked}")
endif()

songs_up_to_date("${OUT}" "${key}" ready)
if(ready)
  return()
endif()

message(STATUS "Making the demo songs into ${OUT}")
file(REMOVE_RECURSE "${OUT}.new")
execute_process(COMMAND "${TOOL}" --out "${OUT}.new" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  file(REMOVE_RECURSE "${OUT}.new")
  message(FATAL_ERROR "the demo songs could not be made")
endif()
file(WRITE "${OUT}.new/songs.stamp" "${key}")
file(REMOVE_RECURSE "${OUT}")
file(RENAME "${OUT}.new" "${OUT}")
