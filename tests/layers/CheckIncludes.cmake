# Fails, naming each file and include, where a source file includes a header of a layer above its
# own: platform <- core <- the windows (app, format) <- Forms; the two window folders never include
# each other, and the platform's part without widgets includes none of its controls. The Format
# data window and the Edit paragraph window see each other only through EntryEditor.h, wired by
# Forms. The file system's fault plan is the tests' alone: only the platform's own files reach it.
# Run: cmake -DSOURCE_DIR=<src> -P CheckIncludes.cmake
set(rules
  "platform/[^/]*$|core/ app/ format/ Forms.h platform/widgets/"
  "platform/widgets/|core/ app/ format/ Forms.h platform/FaultPlan.h"
  "core/|app/ format/ Forms.h platform/widgets/ platform/FaultPlan.h"
  "app/|format/ platform/FaultPlan.h"
  "format/|app/ platform/FaultPlan.h"
  "format/Form3|format/Form6.h"
  "format/Form6|format/Form3.h"
  "Forms|platform/FaultPlan.h"
  "main|platform/FaultPlan.h")
file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.cpp)
set(broken "")
foreach(file ${files})
  file(STRINGS ${SOURCE_DIR}/${file} includes REGEX "^#include \"")
  foreach(rule ${rules})
    string(REPLACE "|" ";" parts "${rule}")
    list(GET parts 0 where)
    list(GET parts 1 forbidden)
    if(NOT file MATCHES "^${where}")
      continue()
    endif()
    string(REPLACE " " ";" forbidden "${forbidden}")
    foreach(line ${includes})
      foreach(f ${forbidden})
        string(FIND "${line}" "\"${f}" at)
        if(NOT at EQUAL -1)
          list(APPEND broken "${file}: ${line}")
        endif()
      endforeach()
    endforeach()
  endforeach()
endforeach()
if(broken)
  list(JOIN broken "\n  " text)
  message(FATAL_ERROR "Includes from a layer above:\n  ${text}")
endif()
