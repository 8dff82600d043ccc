// Reads back what an earlier launch left in local storage.
return localStorage.getItem("probe-key");
