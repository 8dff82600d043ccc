// The GitHub page (placeholder until the page itself is built).
import { PlaceholderPage } from "@/components/PlaceholderPage";

export default function Page() {
  return <PlaceholderPage title="GitHub" subtitle="Repositories, commits and issues." />;
}
