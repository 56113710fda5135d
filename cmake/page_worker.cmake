# Writes the page's worker (cmake -P): the worker of web/ with the page's
# files listed and its cache named for their contents, so that a build that
# changes any of them replaces what browsers keep.
#   cmake -DWORKER=in.js -DOUTPUT=out.js -DPAGE=folder "-DFILES=a;b;c" -P page_worker.cmake
set(sums "")
set(names "'./'")
foreach(name ${FILES})
  file(SHA256 ${PAGE}/${name} sum)
  string(APPEND sums "${name} ${sum}\n")
  string(APPEND names ", '${name}'")
endforeach()
string(SHA256 version "${sums}")
string(SUBSTRING ${version} 0 16 PLINAR_PAGE_VERSION)
set(PLINAR_PAGE_FILES ${names})
configure_file(${WORKER} ${OUTPUT} @ONLY)
