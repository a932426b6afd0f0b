# The classes of the fit tables that come with diadim (data/*.txt), written
# into shipped_tables.inc when the build is configured, so that a hint names
# the table that holds a class without reading diadim's data folder: one row
# per table, its name and the labels of the classes it has rows with
# deviations of, js5 for 5j and so on.
#
#   DIADIM_SHIPPED_TABLE("fits.txt", U"C9 D8 ... x6")
function(diadim_write_shipped_tables data_folder output)
  file(GLOB tables CONFIGURE_DEPENDS "${data_folder}/*.txt")
  list(SORT tables)
  set(text "// Made from the shipped tables in data/ when the build is configured.\n")
  foreach(table IN LISTS tables)
    get_filename_component(name "${table}" NAME)
    # The heading, the first line, is never a row of a class.
    file(STRINGS "${table}" rows)
    list(POP_FRONT rows)
    list(FILTER rows INCLUDE REGEX "^[^/]+/[^/]*/[^/]*/")
    set(classes "")
    foreach(row IN LISTS rows)
      string(REGEX REPLACE "^([^/]+)/.*$" "\\1" code "${row}")
      string(REGEX REPLACE "^([5-9])j$" "js\\1" code "${code}")
      string(REGEX REPLACE "^([5-9])J$" "JS\\1" code "${code}")
      list(APPEND classes "${code}")
    endforeach()
    list(REMOVE_DUPLICATES classes)
    list(JOIN classes " " classes)
    string(APPEND text "DIADIM_SHIPPED_TABLE(\"${name}\", U\"${classes}\")\n")
  endforeach()
  file(CONFIGURE OUTPUT "${output}" CONTENT "${text}")
endfunction()
