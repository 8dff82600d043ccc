// The Team page (placeholder until the page itself is built).
import { PlaceholderPage } from "@/components/PlaceholderPage";

export default function Page() {
  return <PlaceholderPage title="Team" subtitle="Team chat, briefs and shared work." />;
}
