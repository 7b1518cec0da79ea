# Writes the README that one kind of reader gets: README.md as it stands, less the parts
# meant for other readers. A part is marked off by two comments of its own lines,
#
#   <!-- only: repository tarball -->
#   ...
#   <!-- end -->
#
# and stays only for the readers that its first comment names; the comments themselves
# go. Everything outside such a part is for every reader. The readers are the
# repository (a clone of the source), tarball (an unpacked Linux tarball), zip (an
# unzipped Windows ZIP), deb and rpm (the documents of an installed Debian package or
# RPM).
#
#   cmake -DSOURCE=README.md -DREADER=tarball -DOUTPUT=build/README.md -P ReaderReadme.cmake
#
# -DLINE_ENDS=CRLF ends its lines with CR LF, as Windows' text files do.
#
# A reader or a marker that is not one of these ends the script with an error, naming the
# line, and writes nothing.

cmake_minimum_required(VERSION 3.25)
set(readers repository tarball zip deb rpm)
if(NOT READER IN_LIST readers)
  message(FATAL_ERROR "READER is '${READER}', not one of: ${readers}")
endif()

set(opening "<!-- only: ")
set(closing "<!-- end -->\n")
file(READ ${SOURCE} rest)
set(kept "")
set(consumed "")  # the source up to the start of rest, for the line numbers of errors

# Ends the script, naming the line of SOURCE at which the text PREFIX of rest ends.
function(fail_at prefix why)
  string(REGEX MATCHALL "\n" lines "${consumed}${prefix}")
  list(LENGTH lines line)
  math(EXPR line "${line} + 1")
  message(FATAL_ERROR "${SOURCE}:${line}: ${why}")
endfunction()

while(TRUE)
  string(FIND "${rest}" "${opening}" start)
  string(FIND "${rest}" "${closing}" stray)
  if(NOT stray EQUAL -1 AND (start EQUAL -1 OR stray LESS start))
    string(SUBSTRING "${rest}" 0 ${stray} before)
    fail_at("${before}" "an end marker with no part open")
  endif()
  if(start EQUAL -1)
    string(APPEND kept "${rest}")
    break()
  endif()
  string(SUBSTRING "${rest}" 0 ${start} before)
  string(APPEND kept "${before}")
  string(SUBSTRING "${rest}" ${start} -1 part)
  string(APPEND consumed "${before}")

  # The opening line: the readers that it names.
  string(FIND "${part}" "\n" line_end)
  string(SUBSTRING "${part}" 0 ${line_end} marker)
  if(NOT marker MATCHES "^<!-- only: ([a-z]+( [a-z]+)*) -->$")
    fail_at("" "'${marker}' is not '<!-- only: READER... -->'")
  endif()
  string(REPLACE " " ";" named "${CMAKE_MATCH_1}")
  foreach(reader IN LISTS named)
    if(NOT reader IN_LIST readers)
      fail_at("" "'${reader}' is not one of the readers: ${readers}")
    endif()
  endforeach()
  math(EXPR body_start "${line_end} + 1")
  string(SUBSTRING "${part}" ${body_start} -1 part)

  # The body, up to the end marker; a part holds no other part.
  string(FIND "${part}" "${closing}" body_end)
  string(FIND "${part}" "${opening}" nested)
  if(body_end EQUAL -1)
    fail_at("" "a part that no '<!-- end -->' closes")
  endif()
  if(NOT nested EQUAL -1 AND nested LESS body_end)
    string(SUBSTRING "${part}" 0 ${nested} inside)
    fail_at("${marker}\n${inside}" "a part opened inside another")
  endif()
  string(SUBSTRING "${part}" 0 ${body_end} body)
  if(READER IN_LIST named)
    string(APPEND kept "${body}")
  endif()
  string(LENGTH "${closing}" closing_length)
  math(EXPR after "${body_end} + ${closing_length}")
  string(SUBSTRING "${part}" ${after} -1 rest)
  string(APPEND consumed "${marker}\n${body}${closing}")
endwhile()

# Leaving out a part can leave two blank lines where it stood; Markdown reads them as one,
# a plain text reader should see one too.
string(REGEX REPLACE "\n\n\n+" "\n\n" kept "${kept}")
if(LINE_ENDS STREQUAL "CRLF")  # for Windows, whose Notepad then shows a text file right
  string(REPLACE "\n" "\r\n" kept "${kept}")
endif()
file(WRITE ${OUTPUT} "${kept}")
