# Reads NEWS.md, where each version's heading is "## VERSION (YYYY-MM-DD)"
# followed by its items as "- " lines, for what other files say about a
# release: the date of the version being built (the metainfo's release) and
# the whole history as a Debian changelog (the package's changelog.gz).

# The day of the week of a date, as a Debian changelog names it.
function(quorvel_weekday year month day out)
  # Zeller's congruence, January and February counted in the year before.
  if(month LESS 3)
    math(EXPR month "${month} + 12")
    math(EXPR year "${year} - 1")
  endif()
  math(EXPR century "${year} / 100")
  math(EXPR in_century "${year} % 100")
  math(EXPR index "(${day} + (13 * (${month} + 1)) / 5 + ${in_century} + ${in_century} / 4
                     + ${century} / 4 + 5 * ${century}) % 7")
  set(names Sat Sun Mon Tue Wed Thu Fri)
  list(GET names ${index} name)
  set(${out} ${name} PARENT_SCOPE)
endfunction()

# Sets QUORVEL_RELEASE_DATE (YYYY-MM-DD) for PROJECT_VERSION, and writes the
# Debian changelog of every version to changelog_path, its entries signed
# by maintainer. A version without its heading stops the configure, so no
# build carries a version that NEWS.md does not describe.
function(quorvel_read_news news_path changelog_path maintainer)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${news_path})
  file(STRINGS ${news_path} lines)
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  set(changelog "")
  set(entry "")
  set(signature "")
  set(release_date "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^## ([0-9][0-9.]*) \\(([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])\\)$")
      string(APPEND changelog "${entry}${signature}")
      set(version ${CMAKE_MATCH_1})
      set(year ${CMAKE_MATCH_2})
      set(month ${CMAKE_MATCH_3})
      set(day ${CMAKE_MATCH_4})
      if(version STREQUAL PROJECT_VERSION)
        set(release_date ${year}-${month}-${day})
      endif()
      math(EXPR month_index "${month} - 1")
      list(GET months ${month_index} month_name)
      quorvel_weekday(${year} ${month} ${day} weekday)
      set(entry "quorvel (${version}) unstable; urgency=medium\n\n")
      set(signature "\n -- ${maintainer}  ${weekday}, ${day} ${month_name} ${year} 00:00:00 +0000\n\n")
    elseif(entry STREQUAL "")
      # The file's own introduction.
    elseif(line MATCHES "^- (.*)")
      string(APPEND entry "  * ${CMAKE_MATCH_1}\n")
    elseif(line MATCHES "^  +(.*)")
      string(APPEND entry "    ${CMAKE_MATCH_1}\n")
    elseif(NOT line STREQUAL "")
      message(FATAL_ERROR "${news_path}: a version's lines are items (\"- \") and their "
                          "indented continuations, not \"${line}\"")
    endif()
  endforeach()
  string(APPEND changelog "${entry}${signature}")
  if(release_date STREQUAL "")
    message(FATAL_ERROR "${news_path} has no heading \"## ${PROJECT_VERSION} (YYYY-MM-DD)\" for the "
                        "version being built (project(... VERSION ${PROJECT_VERSION}) in CMakeLists.txt)")
  endif()
  string(REGEX REPLACE "\n\n$" "\n" changelog "${changelog}")
  file(WRITE ${changelog_path} "${changelog}")
  set(QUORVEL_RELEASE_DATE ${release_date} PARENT_SCOPE)
endfunction()
