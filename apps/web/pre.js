// Saves in IndexedDB. The app data folder /data is emscripten's IDBFS: before main runs it is
// filled from the page's database, and every fsync the storage helper makes under it (each
// atomic write ends with one on the file and one on its folder) asks for the folder to be
// written back. The write-back starts once the current frame is over, so a save's rename is in
// place, and one runs at a time; IndexedDB applies each write-back in one transaction, so a page
// closed during one keeps what the last finished one saved.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  var folder = '/data';
  FS.mkdir(folder);
  FS.mount(IDBFS, {}, folder);
  var mount = FS.lookupPath(folder).node.mount;

  var persist = Module['persist'] = { running: false, again: false, done: 0, failed: 0, lastError: '' };
  var writeBack = function () {
    FS.syncfs(false, function (error) {
      if (error) {
        persist.failed++;
        persist.lastError = String(error);
        console.error('wendmoor: saving to IndexedDB failed: ' + error);
      } else {
        persist.done++;
      }
      persist.running = false;
      if (persist.again) {
        persist.again = false;
        request();
      }
    });
  };
  var request = function () {
    if (persist.running) {
      persist.again = true;
      return;
    }
    persist.running = true;
    Promise.resolve().then(writeBack);
  };
  Module['persistNow'] = request;

  var open = FS.open;
  FS.open = function () {
    var stream = open.apply(this, arguments);
    if (stream && stream.node && stream.node.mount === mount) {
      stream.stream_ops = Object.assign({}, stream.stream_ops, {
        fsync: function () {
          request();
          return 0;
        },
      });
    }
    return stream;
  };

  addRunDependency('wendmoor-saves');
  FS.syncfs(true, function (error) {
    if (error) console.error('wendmoor: reading the saves from IndexedDB failed: ' + error);
    removeRunDependency('wendmoor-saves');
  });
});
