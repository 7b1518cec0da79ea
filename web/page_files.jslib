// The files of a run in the page, linked into sorvane_page (--js-library) in place of the
// toolchain's file system: a run opens one file, tree.txt, and writes to standard output
// and standard error, so these calls are all the file system it needs.
//
// The instance's settings hand them over:
//   files    the files that a run may open, by name, each a Uint8Array that the run only
//            reads; any other name is not found
//   onWrite  called as onWrite(fd, bytes) with each write to standard output (1) or
//            standard error (2), bytes a copy; where it is missing, writes are dropped
// Neither stream is a terminal: the program buffers its output as it does in a pipe.

mergeInto(LibraryManager.library, {
  // What each open file descriptor reads, { bytes, position }; 0 to 2 are the standard
  // streams, which no run reads.
  $pageFiles: { open: {}, next: 3 },

  // Hands each of the `iovcnt` buffers that the iovecs at `iov` describe to
  // take(ptr, len), which returns how many of its bytes it took, until one takes fewer;
  // writes the bytes taken in all to `pnum` and returns 0, as a read or a write does.
  $pageBuffers: function (iov, iovcnt, pnum, take) {
    var num = 0;
    for (var i = 0; i < iovcnt; i++) {
      var ptr = {{{ makeGetValue("iov", C_STRUCTS.iovec.iov_base, "i32") }}};
      var len = {{{ makeGetValue("iov", C_STRUCTS.iovec.iov_len, "i32") }}};
      iov += {{{ C_STRUCTS.iovec.__size__ }}};
      var taken = take(ptr, len);
      num += taken;
      if (taken < len) break;
    }
    {{{ makeSetValue("pnum", 0, "num", "i32") }}};
    return 0;
  },

  __syscall_open__deps: ["$pageFiles"],
  __syscall_open: function (path, flags, varargs) {
    var files = Module["files"] || {};
    var name = UTF8ToString(path);
    if (!Object.prototype.hasOwnProperty.call(files, name)) return -{{{ cDefine("ENOENT") }}};
    if ((flags & {{{ cDefine("O_ACCMODE") }}}) !== {{{ cDefine("O_RDONLY") }}}) {
      return -{{{ cDefine("EACCES") }}};
    }
    var fd = pageFiles.next++;
    pageFiles.open[fd] = { bytes: files[name], position: 0 };
    return fd;
  },

  __syscall_fcntl64: function (fd, cmd, varargs) {
    return 0;
  },

  __syscall_ioctl: function (fd, op, varargs) {
    return -{{{ cDefine("ENOTTY") }}};
  },

  fd_close__deps: ["$pageFiles"],
  fd_close: function (fd) {
    if (!(fd in pageFiles.open)) return {{{ cDefine("EBADF") }}};
    delete pageFiles.open[fd];
    return 0;
  },

  fd_read__deps: ["$pageFiles", "$pageBuffers"],
  fd_read: function (fd, iov, iovcnt, pnum) {
    var file = pageFiles.open[fd];
    if (!file) return {{{ cDefine("EBADF") }}};
    return pageBuffers(iov, iovcnt, pnum, function (ptr, len) {
      var chunk = file.bytes.subarray(file.position, file.position + len);
      HEAPU8.set(chunk, ptr);
      file.position += chunk.length;
      return chunk.length;
    });
  },

  // No file here seeks, as in a pipe: a run reads tree.txt once from its start, and only
  // closing it with bytes unread asks for a seek, whose failure it ignores.
  fd_seek: function (fd, {{{ defineI64Param("offset") }}}, whence, newOffset) {
    return {{{ cDefine("ESPIPE") }}};
  },

  // At exit the runtime flushes the program's streams with flush_NO_FILESYSTEM, which
  // the toolchain's own fd_write brings in.
  fd_write__deps: ["$pageBuffers", "$flush_NO_FILESYSTEM"],
  fd_write: function (fd, iov, iovcnt, pnum) {
    if (fd !== 1 && fd !== 2) return {{{ cDefine("EBADF") }}};
    return pageBuffers(iov, iovcnt, pnum, function (ptr, len) {
      if (len > 0 && Module["onWrite"]) Module["onWrite"](fd, HEAPU8.slice(ptr, ptr + len));
      return len;
    });
  },
});
