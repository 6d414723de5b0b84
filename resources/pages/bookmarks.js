// The bookmarks page: the folders and bookmarks as a tree, or what the search
// field finds, best first; rename, move and delete (with undo) on each row, and
// the import and export, whose files Turnbuckle asks for itself.
'use strict';

(() => {
  if (fernwick.framed) return;
  const filter = document.getElementById('filter');
  const tree = document.getElementById('tree');
  const status = document.getElementById('status'); // what an action did
  const note = document.getElementById('note');     // what the list holds
  const undo = document.getElementById('undo');
  const importer = document.getElementById('importer');
  const sources = document.getElementById('sources');
  const root = 'root';
  let items = [];
  let byId = new Map();
  let landed = 0;
  let newest = 0;
  let removedId = null;

  // Addresses this page may open; a bookmarklet runs only from the address bar,
  // in the page it is meant for, never here.
  const openable = url => /^(https?|ftp|file|fernwick):/i.test(url);

  function pathOf(id) {
    const names = [];
    for (let at = byId.get(id); at; at = byId.get(at.folder)) names.unshift(at.title || 'Untitled folder');
    return names.join(' / ');
  }

  function button(text, className, label, action) {
    const b = document.createElement('button');
    b.type = 'button';
    b.className = className;
    b.textContent = text;
    b.setAttribute('aria-label', label);
    b.addEventListener('click', action);
    return b;
  }

  // The folders an item may move into: not itself, nor any folder inside it.
  function destinations(item) {
    const within = id => { for (let at = byId.get(id); at; at = byId.get(at.folder)) if (at.id === item.id) return true; return false; };
    return [{ id: root, name: 'Top of the bookmarks' }].concat(
      items.filter(i => i.isFolder && !within(i.id)).map(i => ({ id: i.id, name: pathOf(i.id) })));
  }

  function startRename(item, label) {
    const input = document.createElement('input');
    input.className = 'renaming';
    input.value = item.title;
    input.setAttribute('aria-label', 'New name for ' + (item.title || item.url));
    let done = false;
    const finish = save => {
      if (done) return;
      done = true;
      input.replaceWith(label);
      if (save && input.value !== item.title) {
        label.textContent = input.value || item.url;
        fernwick.ask('rename', { id: item.id, title: input.value }).catch(() => {});
      }
    };
    input.addEventListener('keydown', e => {
      if (e.key === 'Enter') finish(true);
      if (e.key === 'Escape') finish(false);
    });
    input.addEventListener('blur', () => finish(true));
    label.replaceWith(input);
    input.focus();
    input.select();
  }

  function startMove(item, row) {
    const select = document.createElement('select');
    select.className = 'moving';
    select.setAttribute('aria-label', 'Move ' + (item.title || item.url) + ' to');
    const here = document.createElement('option');
    here.textContent = 'Move to…';
    here.value = '';
    select.append(here);
    for (const d of destinations(item)) {
      const option = document.createElement('option');
      option.value = d.id;
      option.textContent = d.name;
      select.append(option);
    }
    // Removing it takes the focus away too, which would remove it again.
    let closed = false;
    const close = () => {
      if (closed) return;
      closed = true;
      select.remove();
    };
    select.addEventListener('change', () => {
      if (select.value) fernwick.ask('move', { id: item.id, folder: select.value }).catch(() => {});
      close();
    });
    select.addEventListener('blur', close);
    row.append(select);
    select.focus();
  }

  function remove(item) {
    removedId = item.id;
    fernwick.ask('remove', { id: item.id }).catch(() => {});
    document.getElementById('undotext').textContent = 'Deleted "' + (item.title || item.url) + '"' +
      (item.isFolder ? ' and everything in it.' : '.');
    undo.hidden = false;
    const row = tree.querySelector('[data-id="' + CSS.escape(item.id) + '"]');
    if (row) row.remove();
  }

  function row(item, showPath) {
    const li = document.createElement('li');
    li.className = item.isFolder ? 'folder' : 'bookmark';
    li.dataset.id = item.id;
    const line = document.createElement('div');
    line.className = 'line';
    let label;
    if (item.isFolder) {
      label = document.createElement('span');
      label.textContent = item.title || 'Untitled folder';
    } else {
      label = document.createElement('a');
      label.textContent = item.title || item.url;
      if (openable(item.url)) label.href = item.url;
    }
    label.className = 'title';
    line.append(label);
    const name = item.title || item.url;
    if (!item.isFolder && openable(item.url))
      line.append(button('New window', 'newwindow', 'Open ' + name + ' in a new window',
                         // With window features: a window of its own, not a tab.
                         () => window.open(item.url, '_blank', 'noopener,width=1024,height=768')));
    line.append(button('Rename', 'rename', 'Rename ' + name, () => startRename(item, label)),
                button('Move', 'move', 'Move ' + name, () => startMove(item, line)),
                button('Delete', 'delete', 'Delete ' + name, () => remove(item)));
    li.append(line);
    if (!item.isFolder) {
      const address = document.createElement('small');
      address.className = 'address';
      address.textContent = item.url + (item.keyword ? '  (keyword: ' + item.keyword + ')' : '') +
        (showPath && item.folder !== root ? '  in ' + pathOf(item.folder) : '');
      li.append(address);
    } else {
      const contents = document.createElement('ul');
      contents.className = 'contents';
      li.append(contents);
    }
    return li;
  }

  // Each folder comes before what it holds, so its list is there for its items.
  function showTree() {
    tree.replaceChildren();
    const lists = new Map([[root, tree]]);
    for (const item of items) {
      const li = row(item, false);
      (lists.get(item.folder) || tree).append(li);
      if (item.isFolder) lists.set(item.id, li.querySelector('.contents'));
    }
    note.textContent = items.length ? '' : 'No bookmarks yet. Import them from another browser with "Import…".';
  }

  function showFound(found) {
    tree.replaceChildren(...found.map(item => row(item, true)));
    note.textContent = found.length ? '' : 'No bookmark matches.';
  }

  function list() {
    const asked = ++newest;
    const typed = filter.value.trim();
    const listed = fernwick.ask('tree').then(answer => {
      landed = Math.max(landed, answer.landed);
      items = answer.items;
      byId = new Map(items.map(i => [i.id, i]));
      return answer;
    });
    return listed.then(() => typed ? fernwick.ask('search', { q: typed }) : null).then(found => {
      if (asked !== newest) return; // an answer to an older search
      if (found) showFound(found.items); else showTree();
    }, () => { note.textContent = 'The bookmarks could not be read.'; });
  }

  // Turnbuckle answers once writes have landed that the list did not see: the
  // list is read again.
  function follow() {
    fernwick.ask('changed', { landed }).then(list).then(follow, () => {});
  }

  function say(answer) {
    if (answer.message) status.textContent = answer.message;
  }

  filter.addEventListener('input', list);
  // An import from the command line, or another program's, lands unseen.
  document.addEventListener('visibilitychange', () => { if (!document.hidden) list(); });
  document.getElementById('undobutton').addEventListener('click', () => {
    undo.hidden = true;
    if (removedId) fernwick.ask('restore', { id: removedId }).catch(() => {});
    removedId = null;
  });
  document.getElementById('newfolder').addEventListener('click', () => {
    const input = document.createElement('input');
    input.className = 'renaming';
    input.placeholder = 'Name of the new folder';
    input.setAttribute('aria-label', 'Name of the new folder');
    input.addEventListener('keydown', e => {
      if (e.key === 'Enter' && input.value.trim()) {
        fernwick.ask('addfolder', { title: input.value }).catch(() => {});
        input.remove();
      }
      if (e.key === 'Escape') input.remove();
    });
    tree.prepend(input);
    input.focus();
  });
  document.getElementById('import').addEventListener('click', () => {
    importer.hidden = false;
    fernwick.ask('sources').then(names => {
      sources.replaceChildren(...names.map((name, index) => {
        const li = document.createElement('li');
        li.append(button(name, 'button source', 'Import the bookmarks of ' + name, () => {
          status.textContent = 'Importing the bookmarks of ' + name + '…';
          fernwick.ask('import', { source: index }).then(say, () => {});
        }));
        return li;
      }));
      document.getElementById('sourcesnote').textContent = names.length
        ? 'Turnbuckle found these browsers\' bookmarks:' : 'Turnbuckle found no other browser\'s bookmarks here.';
    }, () => {});
  });
  document.getElementById('importfile').addEventListener('click', () => {
    fernwick.ask('import').then(say, () => {});
  });
  document.getElementById('importclose').addEventListener('click', () => { importer.hidden = true; });
  document.getElementById('export').addEventListener('click', () => {
    fernwick.ask('export').then(say, () => {});
  });
  list();
  // Not before the page has loaded: the question waits, and the load would wait for it.
  addEventListener('load', follow, { once: true });
})();
