// The downloads page: every download newest first, running ones followed live by
// asking again every half second, and the actions each allows.
'use strict';

(() => {
  if (fernwick.framed) return;
  const rows = document.getElementById('downloads');
  const status = document.getElementById('status');
  const forgotten = new Set();
  const kStates = {
    finished: 'Finished',
    cancelled: 'Cancelled',
    failed: 'Failed',
    interrupted: 'Interrupted: Turnbuckle ended before it was done',
  };

  function button(text, label, what, id) {
    const b = document.createElement('button');
    b.type = 'button';
    b.className = 'button quiet ' + what;
    b.textContent = text;
    b.setAttribute('aria-label', label);
    b.addEventListener('click', () => {
      if (what === 'forget') forgotten.add(id);
      fernwick.ask(what, { id }).then(refresh, () => {});
    });
    return b;
  }

  function row(d) {
    const item = document.createElement('li');
    item.className = 'download ' + d.state;
    item.dataset.id = d.id;
    const name = document.createElement('strong');
    name.className = 'name';
    name.textContent = d.fileName;
    const folder = document.createElement('small');
    folder.className = 'folder';
    folder.textContent = d.folder;
    const state = document.createElement('span');
    state.className = 'state';
    const actions = document.createElement('div');
    actions.className = 'actions';
    item.append(name, folder);
    if (d.state === 'running') {
      const bar = document.createElement('progress');
      bar.max = d.total > 0 ? d.total : 1;
      if (d.total > 0) bar.value = d.received;
      bar.setAttribute('aria-label', 'Progress of ' + d.fileName);
      item.append(bar);
      state.textContent = d.progress + (d.speed ? ', ' + d.speed : '');
      actions.append(button('Cancel', 'Cancel ' + d.fileName, 'cancel', d.id));
    } else {
      let text = kStates[d.state] || d.state;
      if (d.state === 'failed' && d.reason) text += ': ' + d.reason;
      state.textContent = text + (d.state === 'finished' ? ', ' + d.size : '');
      actions.append(button('Show in folder', 'Show ' + d.fileName + ' in its folder', 'show', d.id),
                     button('Remove from list', 'Remove ' + d.fileName + ' from the list', 'forget', d.id));
    }
    item.append(state, actions);
    return item;
  }

  let timer = 0;
  function show(downloads) {
    const shown = downloads.filter(d => !forgotten.has(d.id));
    rows.replaceChildren(...shown.map(row));
    status.textContent = shown.length ? '' : 'No downloads.';
    // Quickly while one runs; now and then otherwise, for one started in another window.
    clearTimeout(timer);
    timer = setTimeout(refresh, shown.some(d => d.state === 'running') ? 500 : 2000);
  }

  function refresh() {
    fernwick.ask('list').then(show, () => { status.textContent = 'The downloads could not be read.'; });
  }
  refresh();
})();
