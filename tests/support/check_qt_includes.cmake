# Fails when a source outside platform/, tools/ and tests/platform/ includes
# a Qt header, or one of platform's Qt-side headers in platform/internal/.
file(GLOB_RECURSE sources
  ${ROOT}/components/* ${ROOT}/game/* ${ROOT}/app/* ${ROOT}/dialogs/*
  ${ROOT}/bench/* ${ROOT}/tests/*)
set(offenders "")
foreach(source ${sources})
  if(source MATCHES "^${ROOT}/tests/platform/")
    continue()
  endif()
  if(NOT source MATCHES "\\.(h|hpp|cpp|cc|cxx)$")
    continue()
  endif()
  file(STRINGS ${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](Q[A-Za-z0-9_]*|Qt[A-Za-z0-9_]*/[^>\"]*|platform/internal/[^>\"]*)[>\"]")
  if(lines)
    file(RELATIVE_PATH relative ${ROOT} ${source})
    list(APPEND offenders "${relative}: ${lines}")
  endif()
endforeach()
if(offenders)
  list(JOIN offenders "\n" text)
  message(FATAL_ERROR "Qt headers included outside platform/:\n${text}")
endif()
message(STATUS "Qt is included only inside platform/, tools/ and tests/platform/.")
