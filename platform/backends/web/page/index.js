// The index under a class server's address says whose folder the programs work on.
'use strict';

(function () {
  const address = KalvemontServerFolder.addressOf(location.pathname);
  if (!address) return;
  document.getElementById('folder-about').textContent = (address.teacher
    ? 'The programs work on your own folder on the class server (a template saved here can make a class). '
    : 'The programs work on your folder on the class server: your simulation file is in it, and what you save ' +
      'is kept there (and in this browser while the network is down). Hand in a design file from the Files ' +
      'panel of any program. ') +
    'Each page\'s Files panel downloads the folder\'s files and takes uploads. Printouts collect in the Printer panel.';
  // A student's simulation file opens in dravimor's run mode only.
  const dravimor = document.querySelector('a[href="dravimor.html"]');
  if (dravimor && !address.teacher) {
    const run = document.createElement('a');
    run.href = 'dravimor.html?args=--run';
    run.textContent = 'dravimor in run mode';
    dravimor.parentElement.append(' (open your simulation file in ', run, ')');
  }
})();
