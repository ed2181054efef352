# cmake -DFILE=PATH -DTEXT=TEXT -P FileHolds.cmake: fails unless the file holds the text.
file(READ "${FILE}" contents)
string(FIND "${contents}" "${TEXT}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "${FILE} does not hold \"${TEXT}\"")
endif()
