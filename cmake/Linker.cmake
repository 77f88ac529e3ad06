# Every target links with lld when it is installed (tools/install-deps.sh
# installs it): the desktop programs and the window tests, which take Qt and
# most of the libraries, link in about a quarter of GNU ld's time.
# -DMDFE_USE_LLD=OFF keeps the system's linker.
option(MDFE_USE_LLD "Link with lld when it is installed" ON)
if(MDFE_USE_LLD)
  include(CheckLinkerFlag)
  check_linker_flag(CXX -fuse-ld=lld MDFE_HAS_LLD)
  if(MDFE_HAS_LLD)
    add_link_options(-fuse-ld=lld)
  endif()
endif()
