"""A Python host of libSelvarin for the tests, through ctypes; the same
command line as the C host:

    python_host.py <libSelvarin.so> text <input> <output> [idx]
    python_host.py <libSelvarin.so> path <file> [idx]

and one of its own:

    python_host.py <libSelvarin.so> unload <input> <file> <idx>

which calls every export on this thread (a key and its check digit, <input>
through fncAssinarXMLidx, <file> through fncAssinarXMLPathidx), unloads the
library with dlclose and says whether it is still mapped.
"""
import _ctypes
import ctypes
import sys


def load(path):
    lib = ctypes.CDLL(path)
    c_list, c_string = ctypes.c_void_p, ctypes.c_void_p
    signatures = {
        "mdfe_string_create": (c_string, [ctypes.c_char_p]),
        "mdfe_string_text": (ctypes.c_void_p, [c_string]),
        "mdfe_string_length": (ctypes.c_size_t, [c_string]),
        "mdfe_string_free": (None, [c_string]),
        "mdfe_string_list_create": (c_list, []),
        "mdfe_string_list_add": (ctypes.c_int32, [c_list, ctypes.c_char_p]),
        "mdfe_string_list_count": (ctypes.c_int32, [c_list]),
        "mdfe_string_list_get": (ctypes.c_char_p, [c_list, ctypes.c_int32]),
        "mdfe_string_list_free": (None, [c_list]),
        "fncAssinarXML": (ctypes.c_uint32, [c_list, c_string]),
        "fncAssinarXMLidx": (ctypes.c_uint32, [c_list, ctypes.c_int32, c_string]),
        "fncAssinarXMLPath": (ctypes.c_uint32, [ctypes.c_char_p, ctypes.POINTER(ctypes.c_int32)]),
        "fncAssinarXMLPathidx": (ctypes.c_uint32, [ctypes.c_char_p, ctypes.c_int32, ctypes.POINTER(ctypes.c_int32)]),
        "fncGeraChave_v100": (ctypes.c_uint32, [ctypes.c_char_p] * 8 + [ctypes.c_uint8, ctypes.POINTER(ctypes.c_char_p)]),
        "fncDVMDFe": (ctypes.c_uint32, [ctypes.c_char_p, ctypes.POINTER(ctypes.c_char_p)]),
    }
    for name, (restype, argtypes) in signatures.items():
        function = getattr(lib, name)
        function.restype, function.argtypes = restype, argtypes
    return lib


def sign_text(lib, source, output, idx):
    with open(source, "rb") as f:
        lines = f.read().splitlines()  # CR LF, LF and CR end lines, as a string list loads text
    xml = lib.mdfe_string_list_create()
    for line in lines:
        lib.mdfe_string_list_add(xml, line)
    result = lib.mdfe_string_create(None)
    try:
        status = lib.fncAssinarXML(xml, result) if idx is None else lib.fncAssinarXMLidx(xml, idx, result)
        print("status=%08X" % status)
        text = ctypes.string_at(lib.mdfe_string_text(result), lib.mdfe_string_length(result))
        with open(output, "wb") as f:
            f.write(text)
        with open(output + ".lines", "wb") as f:
            for i in range(lib.mdfe_string_list_count(xml)):
                f.write(lib.mdfe_string_list_get(xml, i) + b"\n")
    finally:
        lib.mdfe_string_free(result)
        lib.mdfe_string_list_free(xml)


def sign_path(lib, path, idx):
    result = ctypes.c_int32(12345)
    encoded = path.encode()
    if idx is None:
        status = lib.fncAssinarXMLPath(encoded, ctypes.byref(result))
    else:
        status = lib.fncAssinarXMLPathidx(encoded, idx, ctypes.byref(result))
    print("status=%08X result=%d" % (status, result.value))


def mapped(name):
    with open("/proc/self/maps") as f:
        return name in f.read()


def sign_and_unload(lib, source, path, idx):
    key = ctypes.c_char_p()
    fields = [b"35", b"2512", b"11222333000181", b"58", b"001", b"000000123", b"1", b"12345678"]
    status = lib.fncGeraChave_v100(*fields, 1, ctypes.byref(key))
    print("key status=%08X result=%s" % (status, key.value.decode()))
    digit = ctypes.c_char_p()
    status = lib.fncDVMDFe(key.value[:43], ctypes.byref(digit))
    print("digit status=%08X result=%s" % (status, digit.value.decode()))
    sign_text(lib, source, path + ".text", idx)
    sign_path(lib, path, idx)
    _ctypes.dlclose(lib._handle)
    print("mapped after dlclose: %s" % ("yes" if mapped("libSelvarin.so") else "no"))


def main(argv):
    lib = load(argv[1])
    if len(argv) == 6 and argv[2] == "unload":
        sign_and_unload(lib, argv[3], argv[4], int(argv[5]))
    elif len(argv) >= 5 and argv[2] == "text":
        sign_text(lib, argv[3], argv[4], int(argv[5]) if len(argv) > 5 else None)
    elif len(argv) >= 4 and argv[2] == "path":
        sign_path(lib, argv[3], int(argv[4]) if len(argv) > 4 else None)
    else:
        print(__doc__, file=sys.stderr)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
