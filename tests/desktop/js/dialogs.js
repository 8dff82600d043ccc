// Native alert and confirm boxes hold the page script until answered.
document.title = "dialogs-ready";
const confirmed = confirm("Delete this interview?");
const t0 = Date.now();
alert("Saved");
return { confirmed, alertWaitedMs: Date.now() - t0 };
