"""A Python host of libPondaviz for the tests, through ctypes; the same
command line as the C host:

    python_host.py <libPondaviz.so> text <message file> <iUF> <iTipo>
    python_host.py <libPondaviz.so> file <message file> <reply file> <iUF> <iTipo>
"""
import ctypes
import sys


def load(path):
    lib = ctypes.CDLL(path)
    text = [ctypes.c_char_p, ctypes.c_int32, ctypes.c_int32, ctypes.c_char_p, ctypes.c_int32, ctypes.c_int32]
    lib.fncMDFeStatusServico.restype = ctypes.c_char_p
    lib.fncMDFeStatusServico.argtypes = text
    lib.fncMDFeStatusServicoPath.restype = ctypes.c_int32
    lib.fncMDFeStatusServicoPath.argtypes = [ctypes.c_char_p] + text
    return lib


def main(argv):
    lib = load(argv[1])
    if len(argv) == 6 and argv[2] == "text":
        with open(argv[3], "rb") as f:
            message = f.read()
        reply = lib.fncMDFeStatusServico(message, int(argv[4]), int(argv[5]), b"3.00", 0, 0)
        sys.stdout.buffer.write(reply)
    elif len(argv) == 7 and argv[2] == "file":
        result = lib.fncMDFeStatusServicoPath(argv[3].encode(), argv[4].encode(), int(argv[5]), int(argv[6]),
                                              b"3.00", 0, 0)
        print("result=%d" % result)
    else:
        print(__doc__, file=sys.stderr)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
