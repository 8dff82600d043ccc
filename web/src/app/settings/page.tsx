// The Settings page (placeholder until the page itself is built).
import { PlaceholderPage } from "@/components/PlaceholderPage";

export default function Page() {
  return <PlaceholderPage title="Settings" subtitle="Profile, assistant, plans, theme and data." />;
}
