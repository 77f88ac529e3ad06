# -DMDFE_SANITIZE=ON builds the whole tree with ASan and UBSan.
if(MDFE_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
